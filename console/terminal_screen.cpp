// Drawing the cell memory on a curses screen.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <cstring>
#include <string>

#include "console/terminal_internal.h"
#include "kit/cp437.h"

namespace {

// DOS colour order (black, blue, green, cyan, red, magenta, brown, grey)
// in curses numbers.
const short kCursesColor[8] = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                               COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                               COLOR_YELLOW, COLOR_WHITE};

// Character 255 is the no-break space of code page 437, so it counts as blank like 0 and a space.
bool IsBlank(uint8_t ch) { return ch == 0 || ch == ' ' || ch == 255; }

}  // namespace

// Cells are character and attribute byte pairs, and only the characters count here: a coloured but
// empty row is blank. Blank rows above the last filled one stay as empty lines, and a wholly blank
// screen gives an empty string.
std::string ScreenText(const uint8_t* cells) {
  std::string rows[25];
  int last = -1;
  for (int y = 0; y < 25; ++y) {
    int end = 80;
    while (end > 0 && IsBlank(cells[(y * 80 + end - 1) * 2])) --end;
    for (int x = 0; x < end; ++x) {
      uint8_t ch = cells[(y * 80 + x) * 2];
      rows[y] += IsBlank(ch) ? std::string(" ") : Utf8Of(ch);
    }
    if (end > 0) last = y;
  }
  std::string out;
  for (int y = 0; y <= last; ++y) out += rows[y] + "\n";
  return out;
}

void TerminalPainter::Init() {
  // -1 marks a combination without a pair yet, since 0 is a real pair number.
  for (auto& p : pairs_) p = -1;
  colors_ = has_colors();
  if (!colors_) return;
  start_color();
  // COLORS is only set once start_color has run.
  bright16_ = COLORS >= 16;
  // Pair 0 becomes light grey on black, so that 8-colour terminals with
  // 64 pairs still hold all 64 combinations.
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  bkgdset(' ' | COLOR_PAIR(0));
}

// Pairs are made on first use and kept. Attribute 0x1E has foreground 14 and background 1: with 16
// colours that is key 30 and curses colour 3 + 8 = 11; with 8 it is key 22 and colour 3, and Paint
// adds bold for the lost brightness.
short TerminalPainter::PairFor(int dosFg, int dosBg) {
  int fg = bright16_ ? dosFg : dosFg & 7;
  if (fg == 7 && dosBg == 0) return 0;
  int key = dosBg * 16 + fg;
  if (pairs_[key] >= 0) return pairs_[key];
  if (nextPair_ >= COLOR_PAIRS) return 0;  // out of pairs: plain grey
  short curses = kCursesColor[fg & 7] + ((fg & 8) ? 8 : 0);
  init_pair(nextPair_, curses, kCursesColor[dosBg]);
  pairs_[key] = static_cast<short>(nextPair_++);
  return pairs_[key];
}

bool TerminalPainter::TooSmall() const { return LINES < 25 || COLS < 80; }

void TerminalPainter::Invalidate() {
  valid_ = false;
  notice_ = false;
  cursorShown_ = -1;
  clearok(curscr, TRUE);
}

void TerminalPainter::PaintNotice() {
  static const char kNotice[] =
      "Maak het venster groter: het spel heeft minstens 80 x 25 tekens nodig.";
  erase();
  int width = COLS > 0 ? COLS : 1;
  int len = static_cast<int>(sizeof kNotice) - 1;
  // Cuts the text at the window's width: 70 characters in 30 columns start rows at 0, 30 and 60.
  for (int row = 0, at = 0; at < len && row < LINES; ++row, at += width) {
    mvaddnstr(row, 0, kNotice + at, width);
  }
  if (cursorShown_ != 0) curs_set(0);
  cursorShown_ = 0;
  refresh();
}

void TerminalPainter::Paint(const ScreenState& screen) {
  if (TooSmall()) {
    if (!notice_) PaintNotice();
    notice_ = true;
    // The notice erased the cells, so shown_ no longer matches the window.
    valid_ = false;
    return;
  }
  if (notice_) {
    erase();
    notice_ = false;
    valid_ = false;
  }
  for (int i = 0; i < 2000; ++i) {
    uint8_t ch = screen.cells[i * 2], attr = screen.cells[i * 2 + 1];
    if (valid_ && shown_[i * 2] == ch && shown_[i * 2 + 1] == attr) continue;
    int fg = attr & 15, bg = (attr >> 4) & 7;
    attr_t a = (attr & 0x80) ? A_BLINK : A_NORMAL;
    short pair = 0;
    if (colors_) {
      if ((fg & 8) && !bright16_) a |= A_BOLD;
      pair = PairFor(fg, bg);
    } else {
      if (fg & 8) a |= A_BOLD;
      if (bg != 0) a |= A_REVERSE;
    }
    // A zero character would end the string, so it is drawn as a space.
    wchar_t wch[2] = {static_cast<wchar_t>(ch ? CodePointOf(ch) : ' '), 0};
    cchar_t cell;
    setcchar(&cell, wch, a, pair, nullptr);
    mvadd_wchnstr(i / 80, i % 80, &cell, 1);
  }
  std::memcpy(shown_, screen.cells, sizeof shown_);
  valid_ = true;
  int want = screen.cursorVisible ? 1 : 0;
  if (want != cursorShown_) curs_set(want);
  cursorShown_ = want;
  int x = screen.cursorX < 0 ? 0 : screen.cursorX > 79 ? 79 : screen.cursorX;
  int y = screen.cursorY < 0 ? 0 : screen.cursorY > 24 ? 24 : screen.cursorY;
  // Moved last, because refresh leaves the terminal's cursor at this position.
  move(y, x);
  refresh();
}
