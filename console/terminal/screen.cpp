// Drawing the cell memory on the terminal.
#include <errno.h>
#include <ncursesw/term.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "console/cp437.h"
#include "console/terminal/internal.h"

namespace {

// DOS colour order (black, blue, green, cyan, red, magenta, brown, grey)
// in terminal colour numbers.
const int kTermColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool IsBlank(uint8_t ch) { return ch == 0 || ch == ' ' || ch == 255; }

const char* Str(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

std::string* gSink = nullptr;
int PutToSink(int c) {
  gSink->push_back(static_cast<char>(c));
  return c;
}

// A capability string without its padding, for writing it as is.
std::string Plain(const char* s) {
  std::string out;
  for (const char* p = s ? s : ""; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      if (const char* end = std::strchr(p, '>')) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

}  // namespace

std::string ScreenText(const uint8_t* cells) {
  std::string out, blankRows;
  for (int y = 0; y < 25; ++y) {
    int end = 80;
    while (end > 0 && IsBlank(cells[(y * 80 + end - 1) * 2])) --end;
    std::string row;
    for (int x = 0; x < end; ++x) {
      uint8_t ch = cells[(y * 80 + x) * 2];
      row += IsBlank(ch) ? std::string(" ") : Utf8Of(ch);
    }
    if (end == 0) {
      blankRows += "\n";
    } else {
      out += blankRows + row + "\n";
      blankRows.clear();
    }
  }
  return out;
}

bool TerminalScreen::Open() {
  cup_ = Str("cup");
  if (cup_ == nullptr) return false;
  setaf_ = Str("setaf");
  setab_ = Str("setab");
  sgr0_ = Str("sgr0");
  bold_ = Str("bold");
  blink_ = Str("blink");
  rev_ = Str("rev");
  clear_ = Str("clear");
  civis_ = Str("civis");
  cnorm_ = Str("cnorm");
  bel_ = Str("bel");
  colors_ = (setaf_ && setab_) ? tigetnum(const_cast<char*>("colors")) : 0;
  const char* rmam = Str("rmam");
  bool am = tigetflag(const_cast<char*>("am")) > 0;
  bool xenl = tigetflag(const_cast<char*>("xenl")) > 0;
  skipLastCell_ = am && !xenl && rmam == nullptr;
  softBlink_ = blink_ == nullptr;

  const char* smcup = Str("smcup");
  enter_ = Plain(smcup) + Plain(Str("smkx")) + Plain(rmam);
  leave_ = Plain(sgr0_) + Plain(Str("op")) + Plain(cnorm_) +
           Plain(Str("rmkx")) + (rmam ? Plain(Str("smam")) : "");
  // The game's cursor is an underline; only set it where it can be reset.
  const char* ss = Str("Ss");
  const char* se = Str("Se");
  if (ss && se) {
    enter_ += Plain(tiparm(ss, 4));
    leave_ += Plain(se);
  }
  const char* rmcup = Str("rmcup");
  // Without a second screen the game's screen stays; go below it.
  leave_ += rmcup ? Plain(rmcup) : Plain(tiparm(cup_, 24, 0)) + "\r\n";
  return true;
}

void TerminalScreen::Cap(const char* s) {
  if (s == nullptr) return;
  gSink = &out_;
  tputs(s, 1, PutToSink);
}

void TerminalScreen::Flush() {
  size_t done = 0;
  while (done < out_.size()) {
    ssize_t n = write(STDOUT_FILENO, out_.data() + done, out_.size() - done);
    if (n > 0) {
      done += n;
    } else if (n < 0 && errno != EINTR) {
      break;  // the terminal is gone; the input side will notice
    }
  }
  out_.clear();
}

void TerminalScreen::Enter() {
  out_ += enter_;
  styleKnown_ = false;
  Flush();
  Invalidate();
}

void TerminalScreen::Leave() {
  out_ += leave_;
  Flush();
  styleKnown_ = false;
  cursorShown_ = -1;
}

void TerminalScreen::SetSize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
}

void TerminalScreen::Invalidate() {
  valid_ = false;
  notice_ = false;
  cursorShown_ = -1;
  curX_ = curY_ = -1;
  styleKnown_ = false;
}

bool TerminalScreen::SetBlinkPhase(bool visible) {
  if (visible == blinkVisible_) return false;
  blinkVisible_ = visible;
  return true;
}

void TerminalScreen::Bell() {
  if (bel_) {
    Cap(bel_);
  } else {
    out_ += '\a';
  }
  Flush();
}

TerminalScreen::Style TerminalScreen::StyleOf(uint8_t attr) const {
  int fg = attr & 15, bg = (attr >> 4) & 7;
  Style s;
  s.blink = (attr & 0x80) != 0 && !softBlink_;
  if (colors_ >= 8) {
    s.fg = kTermColor[fg & 7];
    if (fg & 8) {
      if (colors_ >= 16) {
        s.fg += 8;
      } else {
        s.bold = true;
      }
    }
    s.bg = kTermColor[bg];
  } else {
    s.bold = (fg & 8) != 0;
    s.reverse = bg != 0;
  }
  return s;
}

void TerminalScreen::SetStyle(const Style& want) {
  if (styleKnown_ && style_ == want) return;
  // Attributes go off only all at once.
  if (!styleKnown_ || (style_.bold && !want.bold) ||
      (style_.blink && !want.blink) || (style_.reverse && !want.reverse)) {
    Cap(sgr0_);
    style_ = Style{};
  }
  if (want.bold && !style_.bold) Cap(bold_);
  if (want.blink && !style_.blink) Cap(blink_);
  if (want.reverse && !style_.reverse) Cap(rev_);
  if (want.fg >= 0 && want.fg != style_.fg) Cap(tiparm(setaf_, want.fg));
  if (want.bg >= 0 && want.bg != style_.bg) Cap(tiparm(setab_, want.bg));
  style_ = want;
  styleKnown_ = true;
}

void TerminalScreen::Goto(int x, int y) {
  if (x == curX_ && y == curY_) return;
  Cap(tiparm(cup_, y, x));
  curX_ = x;
  curY_ = y;
}

void TerminalScreen::ShowCursor(bool visible) {
  int want = visible ? 1 : 0;
  if (want == cursorShown_) return;
  Cap(visible ? cnorm_ : civis_);
  cursorShown_ = want;
}

void TerminalScreen::PaintNotice() {
  static const char kNotice[] =
      "Maak het venster groter: het spel heeft minstens 80 x 25 tekens nodig.";
  Cap(sgr0_);
  style_ = Style{};
  styleKnown_ = true;
  ShowCursor(false);
  Cap(clear_);
  int width = cols_ > 0 ? cols_ : 1;
  int len = static_cast<int>(sizeof kNotice) - 1;
  for (int row = 0, at = 0; at < len && row < rows_; ++row, at += width) {
    Cap(tiparm(cup_, row, 0));
    out_.append(kNotice + at, std::min(width, len - at));
  }
  curX_ = curY_ = -1;
  Flush();
}

void TerminalScreen::Paint(const ScreenState& screen) {
  if (TooSmall()) {
    if (!notice_) PaintNotice();
    notice_ = true;
    valid_ = false;
    return;
  }
  if (notice_ || !valid_) {
    // Whatever else is on a larger terminal goes.
    Cap(sgr0_);
    style_ = Style{};
    styleKnown_ = true;
    Cap(clear_);
    curX_ = curY_ = -1;
    notice_ = false;
    valid_ = false;
  }
  if (!screen.cursorVisible) ShowCursor(false);
  hasBlink_ = false;
  for (int i = 0; i < 2000; ++i) {
    uint8_t ch = screen.cells[i * 2], attr = screen.cells[i * 2 + 1];
    if (softBlink_ && (attr & 0x80)) {
      hasBlink_ = true;
      if (!blinkVisible_) ch = ' ';
    }
    if (valid_ && shown_[i * 2] == ch && shown_[i * 2 + 1] == attr) continue;
    shown_[i * 2] = ch;
    shown_[i * 2 + 1] = attr;
    int x = i % 80, y = i / 80;
    if (skipLastCell_ && x == cols_ - 1 && y == rows_ - 1) continue;
    Goto(x, y);
    SetStyle(StyleOf(attr));
    out_ += IsBlank(ch) && ch != 255 ? std::string(" ") : Utf8Of(ch);
    // At the right margin the terminal's cursor position is its own.
    curX_ = x + 1 < cols_ ? x + 1 : -1;
  }
  valid_ = true;
  if (screen.cursorVisible) {
    int x = screen.cursorX < 0 ? 0 : screen.cursorX > 79 ? 79 : screen.cursorX;
    int y = screen.cursorY < 0 ? 0 : screen.cursorY > 24 ? 24 : screen.cursorY;
    Goto(x, y);
    ShowCursor(true);
  }
  Flush();
}
