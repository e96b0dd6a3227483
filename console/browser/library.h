// What the page provides to the browser backend (library.js beside this
// file implements it). The waits are asynchronous on the page's side: the
// program is suspended and the page goes on while they last.
#pragma once

#include <cstdint>

extern "C" {
// Puts the rectangle (x, y, w, h) of the width x height RGBA picture on
// the canvas.
void snk_draw(const uint32_t* pixels, int width, int height, int x, int y,
              int w, int h);
// The size the page shows the picture at, in device pixels: width, height.
void snk_picture_size(int* out);
// The text of one screen row (0-based) as UTF-8, for readers of the page,
// and its lit bar (cells from barStart, barLength 0 for none).
void snk_row(int row, const char* utf8, int length, int barStart,
             int barLength);
// The cursor, which the page blinks: cell, first and last scan line
// (first > last: hidden) and colour as 0xRRGGBB.
void snk_cursor(int x, int y, int first, int last, int rgb);
double snk_now_ms();  // monotonic
// Returns after ms (< 0: no limit), or earlier once a key or a break was
// handed over. Stores the player's files first when they changed. Only an
// exact wait (a pause) is worth the page's extra turns to end on time.
// how: 1 for exact, 2 for a part of a key wait without end.
void snk_wait(double ms, int how);
// Returns after ms; keys typed meanwhile only queue.
void snk_sleep(double ms);
void snk_tone(int divisor);  // 0: off
// hours, minutes, seconds, hundredths.
void snk_local_time(int* out);
// The program's path in the virtual file system.
void snk_exe_path(char* buffer, int size);
// An exclusive lock on the file open at fd, shared by the page's tabs:
// 1 once held, with the file as the browser stores it (another tab may
// have added to it); 0 when another tab keeps it too long.
int snk_lock_file(int fd);
void snk_unlock_file();
// What the coming key waits take (KeyOffer::Kind) and, for kKeys, the
// keys as KeyboardEvent.key names them, one a line.
void snk_offer(int kind, const char* keys);
// Stores the files, tells the page the program has ended, and never
// returns.
void snk_exit(int code, int runtimeError, const char* message);
}
