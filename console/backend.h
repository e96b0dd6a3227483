// What a presentation backend provides to the shared console layer.
// The layer owns the cells, window, cursor, colours and key queue;
// a backend only shows them, feeds keys and tells the time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/ending.h"

namespace console {

struct ScreenState {
  uint8_t cells[kScreenBytes];
  int cursorX = 0;  // absolute, 0-based
  int cursorY = 0;
  bool cursorVisible = true;
  // The cursor type as SetCursorType set it: start and end scan line.
  int cursorStart = 0x0D;
  int cursorEnd = 0x0E;
};

struct TimeOfDay {
  int hours, minutes, seconds, hundredths;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Show the cells (only what changed, where that matters).
  virtual void Present(const ScreenState& screen) = 0;
  // Wait for input up to timeoutUs microseconds (< 0: a key wait with
  // nothing queued, 0: poll). Returns early once a key was handed over
  // with ConsolePushKey / ConsolePushExtended or a break was signalled.
  virtual void WaitInput(long long timeoutUs) = 0;
  // Called between the characters of console output, so that a break or
  // a signal is noticed during long output too. Cheap: most calls only
  // look at a flag.
  virtual void Poll() {}
  // Before a key wait or poll whose answers changed (see KeyOffer).
  virtual void OfferKeys(KeyOffer::Kind /*kind*/, std::string_view /*codes*/) {}
  // Monotonic clock in microseconds.
  virtual long long NowUs() = 0;
  virtual void SleepUntilUs(long long us) = 0;
  virtual void Tone(int divisor) = 0;  // 0 switches the speaker off
  virtual void Bell() = 0;
  virtual TimeOfDay LocalTime() = 0;
  virtual std::string ExePath() = 0;
  // The screen as the program finds it at start (blank by default).
  virtual void InitialScreen(ScreenState& /*screen*/) {}
  // The program has ended (RunProgram is the only caller): restore
  // whatever the backend changed, then write a runtime error's message to
  // stdout. Returns the exit code; a signal's end dies of the signal.
  virtual int Exit(const ProgramEnd& end) = 0;
};

// Called by the backend. Typed keys wait in a buffer of 15 keystrokes,
// as on the PC: what is typed while it is full is dropped.
void ConsolePushKey(int code);       // a plain key, 0..255 (not 0)
void ConsolePushExtended(int scan);  // 0 then scan, one keystroke
// Pasted text is no typing: all of its codes are queued.
void ConsolePushPasted(std::string_view codes);
void ConsoleSignalBreak();  // Ctrl-C / SIGINT seen
// Whether the program reads typed text now (a line, a field: the offer is
// typing); a pasted text may come in then, and nowhere else.
bool ConsoleReadsTypedText();
// Keystrokes typed and not read yet (an extended key whose 0 was read
// counts as read).
int ConsoleKeysWaiting();
// The scan code of the letter key ('a'..'z', either case), or 0: what
// Alt+letter delivers after its leading 0.
int LetterScanCode(int ch);
const ScreenState& ConsoleScreen();
int ConsoleLastToneHz();  // the hz of the latest ToneOn
void ConsoleSilence();    // speaker off if it is on

// Called by main: installs the backend and resets all console state.
void ConsoleStart(Backend* backend);
// Tells the backend what the coming key wait or poll takes, if that
// changed since it was last told.
void ConsoleTellOffer();
Backend* ConsoleBackend();

}  // namespace console
