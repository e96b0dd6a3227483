// Drawing the cell memory on the terminal.
#include "console/terminal/screen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/cp437.h"
#include "console/language.h"

namespace console {

namespace {

// DOS colour order (black, blue, green, cyan, red, magenta, brown, grey)
// in terminal colour numbers.
const int kTermColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// Backgrounds that look light beside black (green, cyan, brown, grey):
// on a terminal without colours these are reverse video.
constexpr uint8_t kLightBackgrounds = 0xcc;
// Longer runs of one-cell motions never beat the others.
constexpr int kMaxRepeat = 8;
// The longest stretch of cells that Redrawn will write again just to carry the cursor along.
constexpr int kMaxRedrawn = 12;

// Blank in the sense of copied text. Look is narrower: it folds only 0 and space together, and 255
// keeps its own glyph.
bool IsBlank(uint8_t ch) { return ch == 0 || ch == ' ' || ch == 255; }

// A capability string without its padding, for writing it as is.
std::string Plain(const char* s) {
  std::string out;
  for (const char* p = s ? s : ""; *p; ++p) {
    // Drops a delay such as "$<5>"; a "$<" that is never closed stays in as ordinary text.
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

std::string Plain(const std::string& s) { return Plain(s.c_str()); }

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A missing candidate is ignored and a tie keeps the earlier one, so the order of the calls
// settles equal lengths.
void KeepShortest(std::optional<std::string>& best,
                  std::optional<std::string> s) {
  if (s && (!best || s->size() < best->size())) best = std::move(s);
}

// Adjacent "ESC [ ... m" sequences said as one.
std::string MergeSgr(const std::string& s) {
  std::string out, params, first;
  int count = 0;
  // Ends a run of sequences. A single one goes out exactly as it came, and only two or more are
  // rebuilt from params.
  auto close = [&] {
    if (count == 1) out += first;
    if (count > 1) out.append("\x1b[").append(params).append("m");
    count = 0;
    params.clear();
  };
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '[') {
      size_t j = i + 2;
      while (j < s.size() &&
             (std::isdigit(static_cast<uint8_t>(s[j])) || s[j] == ';'))
        ++j;
      if (j < s.size() && s[j] == 'm') {
        std::string p = s.substr(i + 2, j - i - 2);
        if (count == 0) first = s.substr(i, j + 1 - i);
        if (count++) params += ';';
        // An empty parameter list means 0, and it must be spelled out once others follow: ESC [ m
        // and ESC [ 1 m become ESC [ 0 ; 1 m.
        params += p.empty() ? "0" : p;
        i = j + 1;
        continue;
      }
    }
    // Any other byte ends the run first, so nothing moves across it.
    close();
    out += s[i++];
  }
  close();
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
      // Held back until a row with text follows; blank rows at the bottom are therefore never
      // written.
      blankRows += "\n";
    } else {
      out += blankRows + row + "\n";
      blankRows.clear();
    }
  }
  return out;
}

// Keeps a pointer to caps and the strings it returns, so caps must outlive the use of this screen.
// Cursor addressing is the one capability it insists on; the others have a fallback or are left
// out of the choice.
bool TerminalScreen::Open(const TerminalCaps& caps, TerminalSink sink) {
  caps_ = &caps;
  sink_ = std::move(sink);
  auto Str = [&](const char* name) { return caps.Str(name); };
  auto Flag = [&](const char* name) { return caps.Flag(name); };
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
  ech_ = Str("ech");
  el_ = Str("el");
  ich_ = Str("ich");
  hpa_ = Str("hpa");
  vpa_ = Str("vpa");
  cuf_ = Str("cuf");
  cub_ = Str("cub");
  cuu_ = Str("cuu");
  cud_ = Str("cud");
  // These take no parameters, so they are expanded once and their length is known when motions are
  // compared. An empty string means the motion is not available.
  cr_ = Expand(Str("cr"));
  cuf1_ = Expand(Str("cuf1"));
  cub1_ = Expand(Str("cub1"));
  cuu1_ = Expand(Str("cuu1"));
  cud1_ = Expand(Str("cud1"));
  for (int c = 0; c < 256; ++c)
    glyph_[c] = IsBlank(c) && c != 255 ? std::string(" ") : Utf8Of(c);
  // Colours count only when both foreground and background can be set. A terminal without a number
  // gives -1, which StyleOf treats like any count below 8: no colours.
  colors_ = (setaf_ && setab_) ? caps.Num("colors") : 0;
  bce_ = Flag("bce");
  xenl_ = Flag("xenl");
  const char* rmam = Str("rmam");
  // Writing the bottom right cell scrolls when the margin wraps at once and cannot be switched
  // off.
  skipLastCell_ = Flag("am") && !xenl_ && rmam == nullptr;
  softBlink_ = blink_ == nullptr;

  const char* smcup = Str("smcup");
  // Bracketed paste where the terminal has it: pasted text is no typing.
  enter_ = Plain(smcup) + Plain(Str("smkx")) + Plain(rmam) + Plain(Str("BE"));
  // Undoes what enter_ switches on. Wrapping is switched back on only if there was a way to switch
  // it off.
  leaveModes_ = Plain(sgr0_) + Plain(Str("op")) + Plain(cnorm_) +
                Plain(Str("rmkx")) + (rmam ? Plain(Str("smam")) : "") +
                Plain(Str("BD"));
  // The game's cursor is an underline; only set it where it can be reset.
  // Shape 0 is the player's own.
  const char* ss = Str("Ss");
  if (ss && Str("Se")) {
    enter_ += Plain(caps.Param(ss, 4));
    leaveModes_ += Plain(caps.Param(ss, 0));
  }
  rmcup_ = Plain(Str("rmcup"));
  // Without a second screen the game's screen stays; go below it.
  leave_ = leaveModes_ +
           (HasAltScreen() ? rmcup_ : Plain(caps.Param(cup_, 24, 0)) + "\r\n");
  return true;
}

std::string TerminalScreen::Expand(const char* s) const {
  return caps_->Pad(s);
}

// Two steps: Param fills in the numbers and leaves the padding marks, which Pad then carries out.
std::string TerminalScreen::Expand(const char* cap, int p1, int p2) const {
  return caps_->Pad(caps_->Param(cap, p1, p2).c_str());
}

void TerminalScreen::Cap(const char* s) { out_ += Expand(s); }

void TerminalScreen::Flush() {
  // Without a sink the bytes are dropped, so out_ does not grow from frame to frame.
  if (!out_.empty() && sink_) sink_(out_);
  out_.clear();
}

void TerminalScreen::Enter() {
  out_ += enter_;
  styleKnown_ = false;
  Flush();
  // Nothing is cleared yet: forgetting the old contents makes the next Paint clear the terminal
  // and draw each cell.
  Invalidate();
}

// Finds the place for the shell's prompt when the game's screen stays visible. With the last used
// row at 24 and 30 rows, the cursor goes to row 25. With only 25 rows, or contents unknown, it
// goes to the bottom row and the line feed scrolls.
std::string TerminalScreen::BelowScreen() const {
  int last = -1;
  for (int i = 0; valid_ && i < 2000; ++i) {
    // A coloured background counts as used even under a space.
    if (shown_[i * 2] != ' ' || (shown_[i * 2 + 1] & 0x70) != 0) last = i / 80;
  }
  if (!valid_ || last + 1 >= rows_)
    return Plain(caps_->Param(cup_, rows_ - 1, 0)) + "\r\n";
  return Plain(caps_->Param(cup_, last + 1, 0));
}

void TerminalScreen::Leave() {
  // leave_ was fixed in Open and assumes 25 used rows; here the rows really in use are known.
  out_ += HasAltScreen() ? leave_ : leaveModes_ + BelowScreen();
  Flush();
  styleKnown_ = false;
  cursorShown_ = -1;
}

// Only stores the size. After a real resize Invalidate must follow, or Paint goes on comparing
// with contents the terminal may have lost.
void TerminalScreen::SetSize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
}

void TerminalScreen::Invalidate() {
  valid_ = false;
  // Also lets the notice be painted again if the terminal is still too small.
  notice_ = false;
  cursorShown_ = -1;
  curX_ = curY_ = -1;
  styleKnown_ = false;
}

bool TerminalScreen::SetBlinkPhase(bool visible) {
  if (visible == blinkVisible_) return false;
  // Draws nothing; the next Paint applies the new phase.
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
  // Bits 0 to 3 are the foreground, 4 to 6 the background, 7 blinking. 0x1e is foreground 14 on
  // background 1: with 16 colours that is 11 on 4, with 8 colours it is 3 in bold on 4.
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
    // One bit per background: 7 finds its bit set in 0xcc and is reversed, 1 does not.
    s.reverse = (kLightBackgrounds >> bg) & 1;
  }
  return s;
}

// Reduces a cell to what can be seen of it, character in the high byte and attribute in the low
// one, so cells that look alike compare equal and are not sent again. On a terminal with colours a
// space in 0x1e and one in 0x17 both become 0x2010.
uint16_t TerminalScreen::Look(uint8_t ch, uint8_t attr) const {
  if (ch == 0 || ch == ' ') {
    // A blank shows its background, and bold only where that is reversed.
    ch = ' ';
    uint8_t keep = softBlink_ ? 0x70 : 0xf0;
    if (StyleOf(attr).reverse) keep |= 0x08;
    attr &= keep;
  }
  return static_cast<uint16_t>(ch << 8 | attr);
}

// Whether the cell can be written in the style now in force. A space shows no foreground, so a
// different colour there does not matter. Expects a character that has been through Look, where 0
// is already a space.
bool TerminalScreen::Fits(uint8_t ch, uint8_t attr) const {
  if (!styleKnown_) return false;
  Style want = StyleOf(attr);
  if (ch != ' ') return style_ == want;
  return style_.bg == want.bg && style_.reverse == want.reverse &&
         style_.blink == want.blink &&
         (!want.reverse || style_.bold == want.bold);
}

void TerminalScreen::SetStyleFor(uint8_t ch, uint8_t attr) {
  if (Fits(ch, attr)) return;
  Style want = StyleOf(attr);
  // An unknown style forces the reset below, so starting from the default is correct.
  Style cur = styleKnown_ ? style_ : Style{};
  bool blank = ch == ' ';
  bool boldShows = !blank || want.reverse;
  std::string seq;
  // Attributes go off only all at once.
  if (!styleKnown_ || (cur.blink && !want.blink) ||
      (cur.reverse && !want.reverse) || (cur.bold && !want.bold && boldShows)) {
    // The reset also loses the colours, hence the cleared cur. Going from 0x1f to 0x17 with 8
    // colours drops bold, and both colours are sent again although neither changed.
    seq += Expand(sgr0_);
    cur = Style{};
  }
  if (blank) {
    // Keeps the foreground that is really set, so none is sent for a blank and style_ still
    // matches the terminal.
    want.fg = cur.fg;
    if (!boldShows) want.bold = cur.bold;
  }
  if (want.bold && !cur.bold) seq += Expand(bold_);
  if (want.blink && !cur.blink) seq += Expand(blink_);
  if (want.reverse && !cur.reverse) seq += Expand(rev_);
  if (want.fg >= 0 && want.fg != cur.fg) seq += Expand(setaf_, want.fg);
  if (want.bg >= 0 && want.bg != cur.bg) seq += Expand(setab_, want.bg);
  out_ += MergeSgr(seq);
  style_ = want;
  styleKnown_ = true;
}

// Moves right by writing the cells already there once more, often shorter than a motion. It works
// only while shown_ is valid and each cell fits the current style, because a style change on the
// way would cost more bytes and alter the state.
std::optional<std::string> TerminalScreen::Redrawn(int from, int to,
                                                   int y) const {
  if (!valid_ || to - from > kMaxRedrawn) return std::nullopt;
  std::string out;
  for (int x = from; x < to; ++x) {
    const uint8_t* cell = &shown_[(y * 80 + x) * 2];
    if (!Fits(cell[0], cell[1])) return std::nullopt;
    out += glyph_[cell[0]];
  }
  return out;
}

// The shortest of repeated single steps, one motion with a count and an absolute position, or
// nothing if the terminal has none of them. Three steps left take 3 bytes as backspaces against 4
// for ESC [ 3 D.
std::optional<std::string> TerminalScreen::Stepped(int from, int to,
                                                   const std::string& one,
                                                   const char* many,
                                                   const char* absolute) const {
  int n = std::abs(to - from);
  std::optional<std::string> best;
  if (!one.empty() && n <= kMaxRepeat) KeepShortest(best, Repeat(one, n));
  if (many) KeepShortest(best, Expand(many, n));
  if (absolute) KeepShortest(best, Expand(absolute, to));
  return best;
}

std::optional<std::string> TerminalScreen::Across(int from, int to,
                                                  int y) const {
  if (from == to) return std::string();
  if (to < from) return Stepped(from, to, cub1_, cub_, hpa_);
  std::optional<std::string> best = Stepped(from, to, cuf1_, cuf_, hpa_);
  KeepShortest(best, Redrawn(from, to, y));
  return best;
}

std::optional<std::string> TerminalScreen::Vertical(int from, int to) const {
  if (from == to) return std::string();
  return to < from ? Stepped(from, to, cuu1_, cuu_, vpa_)
                   : Stepped(from, to, cud1_, cud_, vpa_);
}

std::string TerminalScreen::Moves(int x, int y) const {
  // The row comes first in this capability. It works from any position, so it is the answer
  // whenever the current row is unknown.
  std::optional<std::string> best = Expand(cup_, y, x);
  if (curY_ < 0) return *best;
  std::optional<std::string> down = Vertical(curY_, y);
  if (!down) return *best;
  if (curX_ >= 0) {
    std::optional<std::string> along = Across(curX_, x, y);
    // Down before along, since Across may rewrite cells and looks them up in row y.
    if (along) KeepShortest(best, *down + *along);
  }
  // The way through the left edge needs only a known row, so it still serves after PutCell has
  // lost the column at the margin.
  if (!cr_.empty()) {
    std::optional<std::string> along = Across(0, x, y);
    if (along) KeepShortest(best, cr_ + *down + *along);
  }
  return *best;
}

void TerminalScreen::Goto(int x, int y) {
  if (x == curX_ && y == curY_) return;
  out_ += Moves(x, y);
  curX_ = x;
  curY_ = y;
}

void TerminalScreen::ShowCursor(bool visible) {
  int want = visible ? 1 : 0;
  // An unknown state is -1 and equals neither value, so the first call after Invalidate sends its
  // sequence.
  if (want == cursorShown_) return;
  Cap(visible ? cnorm_ : civis_);
  cursorShown_ = want;
}

void TerminalScreen::PaintNotice() {
  const char* notice =
      Msg("Maak het venster groter: het spel heeft minstens 80 x 25 tekens "
          "nodig.")
          .c_str();
  // Reset before clearing, so that the cleared area does not take on the colour of the last cell
  // drawn.
  Cap(sgr0_);
  style_ = Style{};
  styleKnown_ = true;
  ShowCursor(false);
  Cap(clear_);
  // Broken between words where a word fits on a row.
  int width = cols_ > 0 ? cols_ : 1;
  int len = static_cast<int>(std::strlen(notice));
  for (int row = 0, at = 0; at < len && row < rows_; ++row) {
    int take = std::min(width, len - at);
    // Steps back to a space only if text remains after this row. At 20 columns the text as written
    // here breaks after "venster", with take 16; a word wider than the row is cut at the width.
    if (at + take < len) {
      int blank = take;
      while (blank > 0 && notice[at + blank] != ' ') --blank;
      if (blank > 0) take = blank;
    }
    out_ += Expand(cup_, row, 0);
    out_.append(notice + at, take);
    at += take;
    while (at < len && notice[at] == ' ') ++at;
  }
  curX_ = curY_ = -1;
  Flush();
}

void TerminalScreen::PutCell(int x, int y, uint8_t ch, uint8_t attr) {
  // Goto runs before the style changes, so Redrawn judges the crossed cells by the style still in
  // force.
  Goto(x, y);
  SetStyleFor(ch, attr);
  out_ += glyph_[ch];
  // At the right margin the terminal's cursor position is its own; with
  // the margin glitch at least its row is known.
  if (x + 1 < cols_) {
    curX_ = x + 1;
  } else {
    curX_ = -1;
    if (!xenl_) curY_ = -1;
  }
}

// Erased cells take the current background (or the default one), never
// reverse video.
bool TerminalScreen::Erasable(uint8_t attr) const {
  Style want = StyleOf(attr);
  return !want.reverse && (bce_ || want.bg < 0);
}

// Returns false with nothing sent when erasing is impossible or no shorter, and the caller then
// writes the blanks itself. The 4 stands for the motion needed afterwards: a 4-byte erase pays off
// from 9 cells on.
bool TerminalScreen::EraseRun(int x, int y, int n, uint8_t attr) {
  Style want = StyleOf(attr);
  if (!Erasable(attr)) return false;
  std::string erase;
  if (ech_) {
    erase = Expand(ech_, n);
  } else if (el_ && x + n == 80 && (cols_ == 80 || want.bg < 0)) {
    // Erases to the terminal's own right edge, so on a wider one a background colour would spill
    // past column 80.
    erase = Expand(el_);
  } else {
    return false;
  }
  // Written out, the blanks would also have taken the cursor past them.
  if (static_cast<int>(erase.size()) + 4 >= n) return false;
  Goto(x, y);
  SetStyleFor(' ', attr);
  out_ += erase;
  return true;
}

// Looks for text that has moved right and lets the terminal shift it by inserting blanks. If "AB"
// becomes " AB" with only blanks behind it, redrawing is put at 7 bytes, while ESC [ 1 @ takes 4.
void TerminalScreen::ShiftRow(const uint16_t* looks, int y) {
  // Cells pushed past the right edge of a wider terminal would stay there.
  if (!valid_ || ich_ == nullptr || cols_ != 80) return;
  uint16_t shown[80];
  for (int x = 0; x < 80; ++x) {
    const uint8_t* cell = &shown_[(y * 80 + x) * 2];
    shown[x] = static_cast<uint16_t>(cell[0] << 8 | cell[1]);
  }
  const uint16_t* want = looks + y * 80;
  int from = 0;
  while (from < 80 && want[from] == shown[from]) ++from;
  // The inserted cells are blanks in the current background, so the first differing cell must want
  // just that.
  if (from == 80 || (want[from] >> 8) != ' ' || !Erasable(want[from] & 0xff))
    return;
  // About what redrawing costs: the glyphs, and a motion per gap.
  auto cost = [&](int k) {
    int bytes = 0;
    bool gap = true;
    for (int x = from; x < 80; ++x) {
      // What the terminal would show at x after inserting k blanks at from; k = 0 is the row as it
      // is.
      uint16_t was = k == 0         ? shown[x]
                     : x < from + k ? want[from]
                                    : shown[x - k];
      if (want[x] == was) {
        gap = true;
        continue;
      }
      bytes += static_cast<int>(glyph_[want[x] >> 8].size()) + (gap ? 4 : 0);
      gap = false;
    }
    return bytes;
  };
  int best = 0, bestCost = cost(0);
  for (int k = 1; k <= 4 && from + k < 80; ++k) {
    int c = cost(k) + static_cast<int>(Expand(ich_, k).size());
    // Strictly cheaper only, so at equal cost the row is left alone or the smaller shift stays.
    if (c < bestCost) {
      best = k;
      bestCost = c;
    }
  }
  if (best == 0) return;
  Goto(from, y);
  SetStyleFor(' ', want[from] & 0xff);
  out_ += Expand(ich_, best);
  // Records the shifted row, so Paint finds the moved cells in place and draws only the remaining
  // differences.
  for (int x = 79; x >= from; --x) {
    uint16_t now = x < from + best ? want[from] : shown[x - best];
    shown_[(y * 80 + x) * 2] = now >> 8;
    shown_[(y * 80 + x) * 2 + 1] = now & 0xff;
  }
}

void TerminalScreen::Paint(const ScreenState& screen) {
  if (TooSmall()) {
    // Painted once, not each frame. Clearing valid_ forces a full redraw when the terminal is
    // large enough again.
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
    // Stays false until the frame is complete: each cell is then drawn without comparison, and
    // ShiftRow and Redrawn keep away from the outdated shown_.
    valid_ = false;
  }
  if (!screen.cursorVisible) ShowCursor(false);
  hasBlink_ = false;
  uint16_t looks[2000];
  for (int i = 0; i < 2000; ++i) {
    uint8_t ch = screen.cells[i * 2], attr = screen.cells[i * 2 + 1];
    if (softBlink_ && (attr & 0x80) && ch != 0 && ch != ' ') {
      hasBlink_ = true;
      // The hidden half of the blink becomes a blank before Look, so shown_ holds what is visible
      // and a change of phase shows up as changed cells.
      if (!blinkVisible_) ch = ' ';
    }
    looks[i] = Look(ch, attr);
  }
  for (int y = 0; y < 25; ++y) {
    ShiftRow(looks, y);
    for (int x = 0; x < 80; ++x) {
      int i = y * 80 + x;
      uint8_t ch = looks[i] >> 8, attr = looks[i] & 0xff;
      if (valid_ && shown_[i * 2] == ch && shown_[i * 2 + 1] == attr) continue;
      int n = 1;
      if (ch == ' ') {
        while (x + n < 80 && looks[i + n] == looks[i]) ++n;
        // If erasing is refused, only this one blank is written and the next cell tries again with
        // a shorter run.
        if (n > 1 && EraseRun(x, y, n, attr)) {
          for (int k = 0; k < n; ++k) {
            shown_[(i + k) * 2] = ch;
            shown_[(i + k) * 2 + 1] = attr;
          }
          // The loop adds the last step itself.
          x += n - 1;
          continue;
        }
      }
      // Noted even for the corner cell skipped below, or it would count as changed in each frame.
      shown_[i * 2] = ch;
      shown_[i * 2 + 1] = attr;
      if (skipLastCell_ && x == cols_ - 1 && y == rows_ - 1) continue;
      PutCell(x, y, ch, attr);
    }
  }
  valid_ = true;
  if (screen.cursorVisible) {
    // Clamped to the 80 by 25 screen, since Goto moves wherever it is told: column 80 becomes 79.
    int x = screen.cursorX < 0 ? 0 : screen.cursorX > 79 ? 79 : screen.cursorX;
    int y = screen.cursorY < 0 ? 0 : screen.cursorY > 24 ? 24 : screen.cursorY;
    Goto(x, y);
    ShowCursor(true);
  }
  // The whole frame goes to the sink as one batch, cursor included.
  Flush();
}

}  // namespace console
