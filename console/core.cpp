// The console layer shared by every backend: cell memory, window, cursor,
// colours, writing, scrolling, the key queue, time and the speaker.
#include <csignal>
#include <cstdlib>
#include <deque>

#include "console/backend.h"
#include "console/console.h"
#include "console/random_state.h"

namespace {

struct Window {
  int x1 = 0, y1 = 0, x2 = kScreenCols - 1, y2 = kScreenRows - 1;  // 0-based
};

Backend* backend = nullptr;
ScreenState screen;
Window window;
uint8_t attr = 7;
std::deque<int> keys;
Text previousLine;
int lastToneHz = 0;
int toneDivisor = 0;
long long startUs = 0;
volatile std::sig_atomic_t breakPending = 0;

void Present() { backend->Present(screen); }
void PutChar(uint8_t c);

[[noreturn]] void DoBreak() {
  breakPending = 0;
  keys.clear();
  for (char c : std::string_view("^C\r\n")) PutChar(static_cast<uint8_t>(c));
  Present();
  ConsoleSilence();
  backend->Exit(255, ExitKind::Break, "");
  std::abort();  // Exit never returns
}

void CheckBreak() {
  if (breakPending) DoBreak();
}

uint8_t* Cell(int x, int y) { return &screen.cells[(y * kScreenCols + x) * 2]; }

void BlankRow(int y, int x1, int x2, uint8_t a) {
  for (int x = x1; x <= x2; ++x) {
    Cell(x, y)[0] = ' ';
    Cell(x, y)[1] = a;
  }
}

void ScrollWindowUp() {
  for (int y = window.y1; y < window.y2; ++y)
    for (int x = window.x1; x <= window.x2; ++x) {
      Cell(x, y)[0] = Cell(x, y + 1)[0];
      Cell(x, y)[1] = Cell(x, y + 1)[1];
    }
  BlankRow(window.y2, window.x1, window.x2, attr);
}

void LineFeed() {
  if (screen.cursorY >= window.y2) {
    screen.cursorY = window.y2;
    ScrollWindowUp();
  } else {
    ++screen.cursorY;
  }
}

// Long output still notices a break or a signal.
void CheckBreakInOutput() {
  backend->Poll();
  CheckBreak();
}

void PutChar(uint8_t c) {
  switch (c) {
    case 7:
      backend->Bell();
      return;
    case 8:
      if (screen.cursorX > window.x1) --screen.cursorX;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      screen.cursorX = window.x1;
      return;
    default:
      break;
  }
  uint8_t* cell = Cell(screen.cursorX, screen.cursorY);
  cell[0] = c;
  cell[1] = attr;
  if (++screen.cursorX > window.x2) {
    screen.cursorX = window.x1;
    LineFeed();
  }
}

// Makes sure at least one key code is queued, waiting as long as needed.
void WaitForQueuedKey() {
  if (!keys.empty()) return;
  Present();
  while (keys.empty()) {
    backend->WaitInput(-1);
    CheckBreak();
  }
}

}  // namespace

void ConsoleStart(Backend* b) {
  backend = b;
  for (int i = 0; i < kScreenCols * kScreenRows; ++i) {
    screen.cells[i * 2] = ' ';
    screen.cells[i * 2 + 1] = 7;
  }
  screen.cursorX = screen.cursorY = 0;
  screen.cursorVisible = true;
  screen.cursorStart = 0x0D;
  screen.cursorEnd = 0x0E;
  backend->InitialScreen(screen);
  window = Window{};
  attr = Cell(screen.cursorX, screen.cursorY)[1] & 0x7f;
  keys.clear();
  previousLine.clear();
  gRandomSeed = 0;
  lastToneHz = 0;
  toneDivisor = 0;
  breakPending = 0;
  startUs = backend->NowUs();
}

Backend* ConsoleBackend() { return backend; }
const ScreenState& ConsoleScreen() { return screen; }
int ConsoleLastToneHz() { return lastToneHz; }

void ConsolePushKey(int code) { keys.push_back(code & 0xff); }

void ConsolePushExtended(int scan) {
  keys.push_back(0);
  keys.push_back(scan & 0xff);
}

void ConsoleSignalBreak() { breakPending = 1; }

int LetterScanCode(int ch) {
  static const char kRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
  if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
  if (ch < 'a' || ch > 'z') return 0;
  for (int i = 0; i < static_cast<int>(sizeof kRows) - 1; ++i) {
    if (kRows[i] == ch) return 16 + i;
  }
  return 0;
}

// Window and cursor.

void SetWindow(int x1, int y1, int x2, int y2) {
  if (x1 > x2 || y1 > y2 || x1 < 1 || y1 < 1 || x2 > kScreenCols ||
      y2 > kScreenRows)
    return;
  window = Window{x1 - 1, y1 - 1, x2 - 1, y2 - 1};
  screen.cursorX = window.x1;
  screen.cursorY = window.y1;
}

void ClearWindow() {
  for (int y = window.y1; y <= window.y2; ++y)
    BlankRow(y, window.x1, window.x2, attr);
  screen.cursorX = window.x1;
  screen.cursorY = window.y1;
}

void MoveTo(int col, int row) {
  if (col < 1 || row < 1 || col > window.x2 - window.x1 + 1 ||
      row > window.y2 - window.y1 + 1)
    return;
  screen.cursorX = window.x1 + col - 1;
  screen.cursorY = window.y1 + row - 1;
}

int CursorCol() { return screen.cursorX - window.x1 + 1; }
int CursorRow() { return screen.cursorY - window.y1 + 1; }

// Colours.

uint8_t CurrentAttr() { return attr; }

void SetColor(int c) {
  uint8_t fg = static_cast<uint8_t>(c & 0x0f);
  uint8_t blink = (c & 0xff) >= 16 ? 0x80 : 0;
  attr = static_cast<uint8_t>((attr & 0x70) | fg | blink);
}

void SetBackground(int c) {
  attr = static_cast<uint8_t>((attr & 0x8f) | ((c & 7) << 4));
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
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, width - digits.size(), ' ');
  Write(digits);
}

// Keyboard.

int GetKey() {
  CheckBreak();
  WaitForQueuedKey();
  int code = keys.front();
  keys.pop_front();
  return code;
}

bool KeyReady() {
  CheckBreak();
  if (keys.empty()) {
    Present();
    backend->WaitInput(0);
    CheckBreak();
  }
  return !keys.empty();
}

void DrainKeys() {
  while (KeyReady()) GetKey();
}

Text ReadLine() {
  constexpr size_t kMaxLine = 126;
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
        previousLine = line;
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
        if (line.size() < previousLine.size() && line.size() < kMaxLine) {
          line += previousLine[line.size()];
          WriteChar(static_cast<uint8_t>(line.back()));
        }
        break;
      case 6:  // Ctrl-F: the rest of the previous line
        while (line.size() < previousLine.size() && line.size() < kMaxLine) {
          line += previousLine[line.size()];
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

long long ClockMs() { return (backend->NowUs() - startUs) / 1000; }

void PauseMs(long ms) {
  CheckBreak();
  if (ms <= 0) return;
  Present();
  long long target = backend->NowUs() + ms * 1000LL;
  for (;;) {
    long long left = target - backend->NowUs();
    if (left <= 0) break;
    // Keys typed meanwhile stay queued; only a break cuts the pause short.
    backend->WaitInput(left);
    CheckBreak();
  }
}

bool WaitForKeyMs(long ms) {
  CheckBreak();
  if (!keys.empty()) return true;
  Present();
  long long target = backend->NowUs() + (ms > 0 ? ms : 0) * 1000LL;
  for (;;) {
    long long left = target - backend->NowUs();
    backend->WaitInput(left > 0 ? left : 0);
    CheckBreak();
    if (!keys.empty()) return true;
    if (left <= 0) return false;
  }
}

// Speaker.

void ToneOn(int hz) {
  if (hz <= 18) return;
  lastToneHz = hz;
  toneDivisor = 1193181 / hz;
  backend->Tone(toneDivisor);
}

void ToneOff() {
  lastToneHz = 0;
  toneDivisor = 0;
  backend->Tone(0);
}

void ConsoleSilence() {
  if (toneDivisor != 0) ToneOff();
}

// Video BIOS.

void SetCursorType(int startLine, int endLine) {
  screen.cursorVisible = (startLine & 0x20) == 0;
  screen.cursorStart = startLine;
  screen.cursorEnd = endLine;
}

void ScrollDown(int x1, int y1, int x2, int y2, uint8_t fillAttr) {
  if (x1 < 1 || y1 < 1 || x2 > kScreenCols || y2 > kScreenRows || x1 > x2 ||
      y1 > y2)
    return;
  for (int y = y2 - 1; y > y1 - 1; --y)
    for (int x = x1 - 1; x <= x2 - 1; ++x) {
      Cell(x, y)[0] = Cell(x, y - 1)[0];
      Cell(x, y)[1] = Cell(x, y - 1)[1];
    }
  BlankRow(y1 - 1, x1 - 1, x2 - 1, fillAttr);
}

// Cell memory.

uint8_t* ScreenCells() { return screen.cells; }

uint8_t CellCharAt(int col, int row) {
  if (col < 1 || row < 1 || col > kScreenCols || row > kScreenRows) return 0;
  return screen.cells[((row - 1) * kScreenCols + (col - 1)) * 2];
}

void EndProgram(int code) {
  Present();
  ConsoleSilence();
  backend->Exit(code, ExitKind::Normal, "");
  std::abort();  // Exit never returns
}
