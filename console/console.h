// The console services every program part draws and reads through.
// Coordinates are 1-based; window-relative unless stated otherwise.
// Texts are code page 437 bytes (see console/cp437.h for UTF-8 literals).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/ending.h"

namespace console {

using Text = std::string;  // code page 437 bytes, at most 255 by convention

constexpr int kScreenCols = 80;
constexpr int kScreenRows = 25;
constexpr int kScreenBytes = kScreenCols * kScreenRows * 2;

// Window and cursor.
void SetWindow(int x1, int y1, int x2, int y2);
void ClearWindow();
void MoveTo(int col, int row);
int CursorCol();
int CursorRow();

// Colours. The text takes all sixteen, plus kBlinking to blink; the
// background only the first eight (a higher one counts from the start).
enum TextColor : int {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGray,
  kDarkGray,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};
constexpr int kBlinking = 16;
uint8_t CurrentAttr();
void SetColor(int c);
void SetBackground(int c);

// Output through the window: 7 bell, 8 back, 10 down, 13 to the left edge.
void Write(std::string_view text);
void WriteChar(int code);
void WriteLn(std::string_view text = {});
void WriteNum(long value, int width = 0);  // right-aligned in width

// Keyboard. Extended keys arrive as 0, then the scan code.
int GetKey();
bool KeyReady();
void DrainKeys();  // while KeyReady, GetKey
Text ReadLine();

// While one lives, the key waits tell the frontend what answers them, so
// that a touch screen can show those keys as buttons: codes as GetKey
// returns them, an extended key as 0 and its scan code. Without one a
// wait takes any key; ReadLine asks for typing on its own. While typing is
// offered, a pasted text may come in.
class KeyOffer {
 public:
  enum Kind { kAnyKey, kKeys, kTyping };
  explicit KeyOffer(std::string_view codes) : KeyOffer(kKeys, codes) {}
  explicit KeyOffer(Kind kind, std::string_view codes = {});
  ~KeyOffer();
  KeyOffer(const KeyOffer&) = delete;
  KeyOffer& operator=(const KeyOffer&) = delete;

 private:
  Kind outerKind_;
  std::string outerCodes_;
};

// Time.
void PauseMs(long ms);
long long ClockMs();         // monotonic milliseconds since start
bool WaitForKeyMs(long ms);  // sleeps until a key is ready or ms passed

// PC speaker: the timer divides its clock by a divisor, kTimerClockHz / hz.
constexpr int kTimerClockHz = 1193181;
void ToneOn(int hz);
void ToneOff();

// Random numbers, the 32-bit LCG.
int RandomBelow(int n);
void SeedRandom();  // from the time of day

// Video BIOS.
void SetCursorType(int startLine, int endLine);
void ScrollDown(int x1, int y1, int x2, int y2, uint8_t fillAttr);  // absolute

// The 80 x 25 cell memory: char, attr per cell, row after row.
uint8_t* ScreenCells();
uint8_t CellCharAt(int col, int row);  // absolute

// Ends the program with code (see console/ending.h).
[[noreturn]] void EndProgram(int code);

}  // namespace console
