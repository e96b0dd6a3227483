// The console layer shared by every backend: cell memory, window, cursor,
// colours, writing, scrolling, the key queue, time and the speaker.
#include <csignal>
#include <cstdlib>
#include <deque>

#include "console/backend.h"
#include "console/console.h"
#include "console/random_state.h"

namespace console {

namespace {

struct Window {
  int x1 = 0, y1 = 0, x2 = kScreenCols - 1, y2 = kScreenRows - 1;  // 0-based
};

// One keystroke as the keyboard buffer holds it: a code, or an extended
// key's scan code (read as 0, then the scan code).
struct Keystroke {
  uint8_t code;
  bool extended;
  bool pasted = false;
};

// The PC's BIOS held this many keystrokes and dropped what came on top.
constexpr size_t kTypeAhead = 15;

Backend* gBackend = nullptr;
ScreenState gScreen;
Window gWindow;
uint8_t gAttr = 7;
std::deque<Keystroke> gKeys;
size_t gPastedQueued = 0;  // pasted codes in gKeys: no typing, no limit
int gHeldScan = -1;        // an extended key's scan code after its 0 was read
Text gPreviousLine;
int gLastToneHz = 0;
int gToneDivisor = 0;
long long gStartUs = 0;
// Breaks are only noted here and acted on at the next CheckBreak, so ConsoleSignalBreak does no
// more than set a flag that a signal handler may write.
volatile std::sig_atomic_t gBreakPending = 0;

// Only typing fills the buffer: a key typed behind a long paste is kept.
bool TypeAheadFull() { return gKeys.size() - gPastedQueued >= kTypeAhead; }

void ClearKeys() {
  gKeys.clear();
  gPastedQueued = 0;
  gHeldScan = -1;
}

void Present() { gBackend->Present(gScreen); }
void PutChar(uint8_t c);

[[noreturn]] void DoBreak() {
  gBreakPending = 0;
  ClearKeys();
  for (char c : std::string_view("^C\r\n")) PutChar(static_cast<uint8_t>(c));
  Present();
  ConsoleSilence();
  EndWith({255, ExitKind::Break, ""});
}

// What the backend makes of the end, or just its code before any started.
int EndThrough(const ProgramEnd& end) {
  return gBackend ? gBackend->Exit(end) : end.code;
}

void CheckBreak() {
  if (gBreakPending) DoBreak();
}

// Takes 0-based screen coordinates and checks nothing, so callers must keep them in range; (79,
// 24) gives byte 3998, the last cell.
uint8_t* Cell(int x, int y) {
  return &gScreen.cells[(y * kScreenCols + x) * 2];
}

void BlankRow(int y, int x1, int x2, uint8_t a) {
  for (int x = x1; x <= x2; ++x) {
    Cell(x, y)[0] = ' ';
    Cell(x, y)[1] = a;
  }
}

// Copies from the top down so each row is read before it is overwritten; a window of one row is
// just blanked.
void ScrollWindowUp() {
  for (int y = gWindow.y1; y < gWindow.y2; ++y)
    for (int x = gWindow.x1; x <= gWindow.x2; ++x) {
      Cell(x, y)[0] = Cell(x, y + 1)[0];
      Cell(x, y)[1] = Cell(x, y + 1)[1];
    }
  BlankRow(gWindow.y2, gWindow.x1, gWindow.x2, gAttr);
}

void LineFeed() {
  if (gScreen.cursorY >= gWindow.y2) {
    gScreen.cursorY = gWindow.y2;
    ScrollWindowUp();
  } else {
    ++gScreen.cursorY;
  }
}

// Long output still notices a break or a signal.
void CheckBreakInOutput() {
  gBackend->Poll();
  CheckBreak();
}

void PutChar(uint8_t c) {
  switch (c) {
    case 7:
      gBackend->Bell();
      return;
    case 8:
      if (gScreen.cursorX > gWindow.x1) --gScreen.cursorX;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      gScreen.cursorX = gWindow.x1;
      return;
    default:
      break;
  }
  uint8_t* cell = Cell(gScreen.cursorX, gScreen.cursorY);
  cell[0] = c;
  cell[1] = gAttr;
  // The wrap happens right after the last column is filled, so a character in the window's bottom
  // right cell scrolls the window at once.
  if (++gScreen.cursorX > gWindow.x2) {
    gScreen.cursorX = gWindow.x1;
    LineFeed();
  }
}

bool CodeQueued() { return gHeldScan >= 0 || !gKeys.empty(); }

// Makes sure at least one key code is queued, waiting as long as needed.
void WaitForQueuedKey() {
  if (CodeQueued()) return;
  Present();
  ConsoleTellOffer();
  while (!CodeQueued()) {
    gBackend->WaitInput(-1);
    CheckBreak();
  }
}

}  // namespace

void ConsoleStart(Backend* b) {
  gBackend = b;
  for (int i = 0; i < kScreenCols * kScreenRows; ++i) {
    gScreen.cells[i * 2] = ' ';
    gScreen.cells[i * 2 + 1] = 7;
  }
  gScreen.cursorX = gScreen.cursorY = 0;
  gScreen.cursorVisible = true;
  gScreen.cursorStart = 0x0D;
  gScreen.cursorEnd = 0x0E;
  gBackend->InitialScreen(gScreen);
  gWindow = Window{};
  gAttr = Cell(gScreen.cursorX, gScreen.cursorY)[1] & 0x7f;
  ClearKeys();
  gPreviousLine.clear();
  gRandomSeed = 0;
  gLastToneHz = 0;
  gToneDivisor = 0;
  gBreakPending = 0;
  gStartUs = gBackend->NowUs();
}

Backend* ConsoleBackend() { return gBackend; }
const ScreenState& ConsoleScreen() { return gScreen; }
int ConsoleLastToneHz() { return gLastToneHz; }

void ConsolePushKey(int code) {
  if (!TypeAheadFull()) gKeys.push_back({static_cast<uint8_t>(code), false});
}

void ConsolePushExtended(int scan) {
  if (!TypeAheadFull()) gKeys.push_back({static_cast<uint8_t>(scan), true});
}

void ConsolePushPasted(std::string_view codes) {
  for (char c : codes) gKeys.push_back({static_cast<uint8_t>(c), false, true});
  gPastedQueued += codes.size();
}

void ConsoleSignalBreak() { gBreakPending = 1; }

int ConsoleKeysWaiting() { return static_cast<int>(gKeys.size()); }

int LetterScanCode(int ch) {
  static const char kRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
  if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
  if (ch < 'a' || ch > 'z') return 0;
  // The position in kRows plus 16 is the scan code, with the zero bytes filling the places between
  // the letter rows: a is at 14, giving 30, and z at 28, giving 44.
  for (int i = 0; i < static_cast<int>(sizeof kRows) - 1; ++i) {
    if (kRows[i] == ch) return 16 + i;
  }
  return 0;
}

// Window and cursor.

void SetWindow(int x1, int y1, int x2, int y2) {
  // A window out of range is ignored, leaving the old one and the cursor in place; the writing
  // routines rely on this to stay inside the cells.
  if (x1 > x2 || y1 > y2 || x1 < 1 || y1 < 1 || x2 > kScreenCols ||
      y2 > kScreenRows)
    return;
  gWindow = Window{x1 - 1, y1 - 1, x2 - 1, y2 - 1};
  gScreen.cursorX = gWindow.x1;
  gScreen.cursorY = gWindow.y1;
}

void ClearWindow() {
  for (int y = gWindow.y1; y <= gWindow.y2; ++y)
    BlankRow(y, gWindow.x1, gWindow.x2, gAttr);
  gScreen.cursorX = gWindow.x1;
  gScreen.cursorY = gWindow.y1;
}

void MoveTo(int col, int row) {
  if (col < 1 || row < 1 || col > gWindow.x2 - gWindow.x1 + 1 ||
      row > gWindow.y2 - gWindow.y1 + 1)
    return;
  gScreen.cursorX = gWindow.x1 + col - 1;
  gScreen.cursorY = gWindow.y1 + row - 1;
}

int CursorCol() { return gScreen.cursorX - gWindow.x1 + 1; }
int CursorRow() { return gScreen.cursorY - gWindow.y1 + 1; }

// Colours.

uint8_t CurrentAttr() { return gAttr; }

void SetColor(int c) {
  uint8_t fg = static_cast<uint8_t>(c & 0x0f);
  uint8_t blink = (c & 0xff) >= 16 ? 0x80 : 0;
  // Keeps the background bits: yellow plus kBlinking (30) on blue gives 0x10 | 0x0E | 0x80 = 0x9E.
  gAttr = static_cast<uint8_t>((gAttr & 0x70) | fg | blink);
}

void SetBackground(int c) {
  gAttr = static_cast<uint8_t>((gAttr & 0x8f) | ((c & 7) << 4));
}

// Output.

void Write(std::string_view text) {
  CheckBreak();
  for (char c : text) {
    CheckBreakInOutput();
    PutChar(static_cast<uint8_t>(c));
  }
}

void WriteChar(int code) {
  CheckBreakInOutput();
  PutChar(static_cast<uint8_t>(code));
}

void WriteLn(std::string_view text) {
  Write(text);
  PutChar(13);
  PutChar(10);
}

void WriteNum(long value, int width) {
  Text digits = std::to_string(value);
  // A number wider than the field is written whole; -5 in width 4 gets two blanks before its sign.
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, width - digits.size(), ' ');
  Write(digits);
}

// Keyboard.

int GetKey() {
  CheckBreak();
  WaitForQueuedKey();
  if (gHeldScan >= 0) {
    int scan = gHeldScan;
    gHeldScan = -1;
    return scan;
  }
  Keystroke k = gKeys.front();
  gKeys.pop_front();
  if (k.pasted) --gPastedQueued;
  if (!k.extended) return k.code;
  gHeldScan = k.code;
  return 0;
}

bool KeyReady() {
  CheckBreak();
  if (!CodeQueued()) {
    Present();
    ConsoleTellOffer();
    gBackend->WaitInput(0);
    CheckBreak();
  }
  return CodeQueued();
}

void DrainKeys() {
  while (KeyReady()) GetKey();
}

Text ReadLine() {
  constexpr size_t kMaxLine = 126;
  const KeyOffer offer(KeyOffer::kTyping);
  Text line;
  auto rubOut = [&line] {
    line.pop_back();
    Write("\b \b");
  };
  for (;;) {
    int key = GetKey();
    if (key == 0) {  // extended keys are ignored, scan code included
      GetKey();
      continue;
    }
    switch (key) {
      case 13:
        Write("\r\n");
        gPreviousLine = line;
        return line;
      case 8:
      case 19:  // Ctrl-S
        if (!line.empty()) rubOut();
        break;
      case 27:
      case 1:  // Ctrl-A
        while (!line.empty()) rubOut();
        break;
      case 4:  // Ctrl-D: one character of the previous line
        if (line.size() < gPreviousLine.size() && line.size() < kMaxLine) {
          line += gPreviousLine[line.size()];
          WriteChar(static_cast<uint8_t>(line.back()));
        }
        break;
      case 6:  // Ctrl-F: the rest of the previous line
        while (line.size() < gPreviousLine.size() && line.size() < kMaxLine) {
          line += gPreviousLine[line.size()];
          WriteChar(static_cast<uint8_t>(line.back()));
        }
        break;
      default:
        if (key >= 32 && line.size() < kMaxLine) {
          line += static_cast<char>(key);
          WriteChar(key);
        }
        break;
    }
  }
}

// Time.

long long ClockMs() { return (gBackend->NowUs() - gStartUs) / 1000; }

void PauseMs(long ms) {
  CheckBreak();
  if (ms <= 0) return;
  Present();
  // A fixed end time keeps the length right when a key ends a wait early, as the loop then waits
  // only for what is left.
  long long target = gBackend->NowUs() + ms * 1000LL;
  for (;;) {
    long long left = target - gBackend->NowUs();
    if (left <= 0) break;
    // Keys typed meanwhile stay queued; only a break cuts the pause short.
    gBackend->WaitInput(left);
    CheckBreak();
  }
}

bool WaitForKeyMs(long ms) {
  CheckBreak();
  if (CodeQueued()) return true;
  Present();
  ConsoleTellOffer();
  long long target = gBackend->NowUs() + (ms > 0 ? ms : 0) * 1000LL;
  for (;;) {
    long long left = target - gBackend->NowUs();
    gBackend->WaitInput(left > 0 ? left : 0);
    CheckBreak();
    if (CodeQueued()) return true;
    if (left <= 0) return false;
  }
}

// Speaker.

void ToneOn(int hz) {
  // The PC's timer takes a 16-bit divisor: 19 Hz gives 62799, but 18 Hz would give 66287. Lower
  // pitches are ignored and leave the current tone as it was.
  if (hz <= 18) return;
  gLastToneHz = hz;
  gToneDivisor = kTimerClockHz / hz;
  gBackend->Tone(gToneDivisor);
}

void ToneOff() {
  gLastToneHz = 0;
  gToneDivisor = 0;
  gBackend->Tone(0);
}

void ConsoleSilence() {
  if (gToneDivisor != 0) ToneOff();
}

// Video BIOS.

void SetCursorType(int startLine, int endLine) {
  gScreen.cursorVisible = (startLine & 0x20) == 0;
  gScreen.cursorStart = startLine;
  gScreen.cursorEnd = endLine;
}

void ScrollDown(int x1, int y1, int x2, int y2, uint8_t fillAttr) {
  if (x1 < 1 || y1 < 1 || x2 > kScreenCols || y2 > kScreenRows || x1 > x2 ||
      y1 > y2)
    return;
  // Goes from the bottom up, the reverse of ScrollWindowUp, because the rows move down and each
  // source row must be read before it is overwritten.
  for (int y = y2 - 1; y > y1 - 1; --y)
    for (int x = x1 - 1; x <= x2 - 1; ++x) {
      Cell(x, y)[0] = Cell(x, y - 1)[0];
      Cell(x, y)[1] = Cell(x, y - 1)[1];
    }
  BlankRow(y1 - 1, x1 - 1, x2 - 1, fillAttr);
}

// Cell memory.

uint8_t* ScreenCells() { return gScreen.cells; }

uint8_t CellCharAt(int col, int row) {
  // Out of range gives 0, which a cell holding character 0 gives as well.
  if (col < 1 || row < 1 || col > kScreenCols || row > kScreenRows) return 0;
  return gScreen.cells[((row - 1) * kScreenCols + (col - 1)) * 2];
}

void EndProgram(int code) {
  if (gBackend) {
    Present();
    ConsoleSilence();
  }
  EndWith({code, ExitKind::Normal, ""});
}

void EndWith(ProgramEnd end) {
#if defined(__EMSCRIPTEN__) && !defined(__wasm_exception_handling__)
  // The page builds without exceptions: Emscripten's own cost it 8 % more
  // bytes and some milliseconds of start, WebAssembly's do not go with
  // Asyncify here, and its backend never returns from an end anyway.
  EndThrough(end);
  std::abort();
#else
  throw end;
#endif
}

int RunProgram(const std::function<void()>& program) {
  try {
    program();
    EndProgram(0);
  } catch (const ProgramEnd& end) {
    return EndThrough(end);
  }
}

}  // namespace console
