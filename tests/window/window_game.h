// The real game in a window on a private X server, and what the window
// should show.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/raster/scale.h"
#include "tests/pty/pty_session.h"
#include "tests/window/xsession.h"

// The files of a game directory without Snorkade.doc: the game stops on
// its first check and waits for a key.
extern const std::vector<std::string> kWithoutDoc;

// The game started with --window on the session's display, sound going to
// a file through SDL's disk driver; the file goes with the game.
class WindowGame {
 public:
  // program: the copy's game unless given; args go after --window, env
  // ("NAME=value", or "NAME" to unset) is set for it.
  WindowGame(const XSession& x, const GameCopy& game, const std::string& sound,
             const std::string& program = "",
             const std::vector<std::string>& args = {},
             const std::vector<std::string>& env = {});
  ~WindowGame();
  void Signal(int sig);
  // The wait status, or -1 when still running after timeoutMs.
  int Wait(int timeoutMs);

 private:
  pid_t pid_;
  std::string sound_;
};

// A screen of light grey on black text, the cursor hidden.
console::ScreenState TextScreen(const std::vector<std::string>& rows);
// What the game shows without Snorkade.doc (the cursor on row 4).
console::ScreenState MissingDocScreen();

// The screen of the script's first snap of body run on the headless
// console, the cursor hidden; cursorCell gets the cell the cursor is on, or
// -1 without a snap. The run may end with keys still wanted.
console::ScreenState HeadlessScreen(const std::function<void()>& body,
                                    const std::string& script,
                                    int* cursorCell = nullptr);

// A raster pixel as a capture has it: 0xRRGGBB.
uint32_t Rgb(uint32_t rgba);

// Cells of the captured window that differ from the raster's picture of
// want, the picture scaled by the whole factor scale at (ox, oy), skipping
// the cell skip.
int CellsDiffering(const std::vector<uint32_t>& shot, int width,
                   const console::ScreenState& want, int scale, int ox, int oy,
                   int skip = -1);
// Pixels of a capture of width x height that differ from want as the
// window should show it at that size: the picture where FitPicture puts
// it, scaled by the shared scaler, black around it. The pixels the cell
// skip reaches are not compared.
int PixelsDiffering(
    const std::vector<uint32_t>& shot, int width, int height,
    const console::ScreenState& want, int skip = -1,
    console::raster::Shape shape = console::raster::Shape::Monitor);

// Captures until the window shows want (up to timeoutMs); what differs in
// the last capture: cells at a whole factor, else pixels.
int WaitForPicture(
    XSession& x, unsigned long w, const console::ScreenState& want, int skip,
    int timeoutMs = 5000,
    console::raster::Shape shape = console::raster::Shape::Monitor);

// The game's window, moved to the screen's top-left corner so that all of
// it is on the screen whatever size it takes.
unsigned long FindGameWindow(XSession& x);

std::string TempFile(const char* name);
