// The terminal renderer's bytes played into a terminal emulator: random
// frames (colours, blink, the last cell, rows pushed right, resizes) on
// terminals with 256, 8 and no colours, and after every frame the
// emulator shows the cells wanted, as far as the terminal can show them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vterm.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/terminal/caps.h"
#include "console/terminal/screen.h"

using namespace console;

namespace {

// DOS colour order in terminal colour numbers.
const int kTermColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A screen the bytes are played into.
class Emulator {
 public:
  // The screen layer keeps pointers to callbacks_ and to this object, so both have to stay at one
  // address for as long as vt_ lives; that is also why copying is deleted.
  Emulator(int rows, int cols) : vt_(vterm_new(rows, cols)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = [](VTermProp prop, VTermValue* val, void* user) {
      if (prop == VTERM_PROP_CURSORVISIBLE)
        static_cast<Emulator*>(user)->cursorVisible_ = val->boolean;
      return 1;
    };
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void Write(std::string_view bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
  }
  void Resize(int rows, int cols) { vterm_set_size(vt_, rows, cols); }
  // libvterm positions are row first, so x and y change places here.
  VTermScreenCell Cell(int x, int y) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{y, x}, &cell);
    return cell;
  }
  VTermPos Cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }
  bool CursorVisible() const { return cursorVisible_; }
  // Every row ends in a newline, so a search in the text cannot match across two rows. Anything
  // outside printable ASCII, an unwritten cell included, becomes a space.
  std::string Text() const {
    int rows, cols;
    vterm_get_size(vt_, &rows, &cols);
    std::string text;
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < cols; ++x) {
        uint32_t cp = Cell(x, y).chars[0];
        text += cp >= ' ' && cp < 127 ? static_cast<char>(cp) : ' ';
      }
      text += '\n';
    }
    return text;
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  bool cursorVisible_ = true;
};

// What a terminal of that many colours shows of a cell.
struct Shown {
  uint32_t glyph;        // ' ' for a blank
  int fg = -1, bg = -1;  // colour numbers, -1 the default
  bool bold = false, blink = false, reverse = false;
};

// For example attr 0x9e is blinking, foreground 14, background 1. With 16 colours or more that
// gives fg 3 + 8 = 11 and bg 4; with 8 it gives fg 3, bold, and bg 4; with none it gives bold
// alone, both colours staying at -1.
Shown Wanted(uint8_t ch, uint8_t attr, int colors, bool hardBlink,
             bool blinkVisible) {
  Shown s;
  bool blank = ch == 0 || ch == ' ';
  bool blinks = (attr & 0x80) != 0;
  // Where the terminal cannot blink by itself, a blinking character is expected to vanish in the
  // hidden phase and leave its background standing.
  s.glyph =
      blank || (blinks && !hardBlink && !blinkVisible) ? ' ' : CodePointOf(ch);
  s.blink = blinks && hardBlink;
  int fg = attr & 15, bg = (attr >> 4) & 7;
  if (colors >= 16) {
    s.fg = kTermColor[fg & 7] + (fg & 8);
    s.bg = kTermColor[bg];
  } else if (colors >= 8) {
    // Eight colours have no bright half, so the intensity bit is expected as bold instead.
    s.fg = kTermColor[fg & 7];
    s.bold = (fg & 8) != 0;
    s.bg = kTermColor[bg];
  } else {
    // Light backgrounds (green, cyan, brown, grey) stand out reversed.
    s.bold = (fg & 8) != 0;
    s.reverse = bg == 2 || bg == 3 || bg == 6 || bg == 7;
  }
  return s;
}

int ColourOf(const VTermColor& c, bool background) {
  if (background ? VTERM_COLOR_IS_DEFAULT_BG(&c)
                 : VTERM_COLOR_IS_DEFAULT_FG(&c))
    return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  // No value Wanted gives can equal 1000, so an RGB colour fails wherever that colour is compared.
  return 1000;  // an RGB colour: never sent
}

// Empty when the emulator's cell shows what is wanted; otherwise both.
std::string Mismatch(const Shown& want, const VTermScreenCell& cell) {
  Shown got;
  got.glyph = cell.chars[0] == 0 ? ' ' : cell.chars[0];
  got.fg = ColourOf(cell.fg, false);
  got.bg = ColourOf(cell.bg, true);
  got.bold = cell.attrs.bold;
  got.blink = cell.attrs.blink;
  got.reverse = cell.attrs.reverse;
  // A blank shows its background only (the foreground where reversed).
  bool same = got.glyph == want.glyph && got.bg == want.bg &&
              got.reverse == want.reverse;
  // On a reversed blank the foreground is what fills the cell, so there it has to match as well,
  // and bold with it.
  if (want.glyph != ' ' || want.reverse)
    same = same && got.fg == want.fg && got.bold == want.bold;
  // Blinking cannot be seen on a blank, so the renderer may leave that attribute either way there.
  if (want.glyph != ' ') same = same && got.blink == want.blink;
  if (same) return "";
  auto show = [](const Shown& s) {
    return "U+" + std::to_string(s.glyph) + " fg " + std::to_string(s.fg) +
           " bg " + std::to_string(s.bg) + (s.bold ? " bold" : "") +
           (s.blink ? " blink" : "") + (s.reverse ? " reverse" : "");
  };
  return "wanted " + show(want) + ", shown " + show(got);
}

// Changes one frame into the next as the game's screens do: boxes, text,
// a picture driving right, blinking, the cursor, the last cell.
class Frames {
 public:
  // Starts from 80 x 25 = 2000 blanks in attribute 7, light grey on black, each cell being a
  // character byte followed by its attribute byte.
  explicit Frames(unsigned seed) : rng_(seed) {
    for (int i = 0; i < 2000; ++i) {
      frame_.cells[i * 2] = ' ';
      frame_.cells[i * 2 + 1] = 7;
    }
  }
  const ScreenState& frame() const { return frame_; }

  // One to three changes pile up in the same frame, so a single paint may have to deal with
  // overlapping boxes, shifts and cursor moves.
  void Next() {
    int changes = Pick(1, 3);
    for (int i = 0; i < changes; ++i) {
      switch (Pick(0, 6)) {
        case 0:
          Box();
          break;
        case 1:
          for (int n = Pick(1, 40); n > 0; --n)
            Set(Pick(0, 79), Pick(0, 24), Char(), Attr());
          break;
        case 2:
          Drive();
          break;
        case 3:
          Set(79, 24, Char(), Attr());
          break;
        case 4:
          Blink();
          break;
        case 5:
          Text();
          break;
        case 6:
          frame_.cursorX = Pick(0, 79);
          frame_.cursorY = Pick(0, 24);
          frame_.cursorVisible = Pick(0, 3) != 0;
          break;
      }
    }
  }

  // Both ends are included. The test draws its events from here too, so the seed settles the
  // resizes and blink phases along with the pictures.
  int Pick(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
  }

 private:
  uint8_t Char() {
    switch (Pick(0, 5)) {
      case 0:
        return ' ';
      case 1:
        return 0;
      case 2:
        return static_cast<uint8_t>(Pick(1, 31));  // the pictures' glyphs
      case 3:
        return static_cast<uint8_t>(Pick(127, 255));
      default:
        return static_cast<uint8_t>(Pick('!', '~'));
    }
  }
  uint8_t Attr() {
    // Mostly a few colours, as screens have them, so runs form.
    static const uint8_t kCommon[] = {0x07, 0x17, 0x1f, 0x70, 0x0f, 0x4e};
    // Two draws in three take a common attribute; the rest may be any byte, blink bit and equal
    // colours included.
    if (Pick(0, 2) != 0) return kCommon[Pick(0, 5)];
    return static_cast<uint8_t>(Pick(0, 255));
  }
  void Set(int x, int y, uint8_t ch, uint8_t attr) {
    frame_.cells[(y * 80 + x) * 2] = ch;
    frame_.cells[(y * 80 + x) * 2 + 1] = attr;
  }
  uint8_t* At(int x, int y) { return &frame_.cells[(y * 80 + x) * 2]; }

  void Box() {
    int x1 = Pick(0, 79), y1 = Pick(0, 24);
    // The second corner is drawn from the first one onwards, so a box has at least one cell and
    // stays inside the frame.
    int x2 = Pick(x1, 79), y2 = Pick(y1, 24);
    uint8_t ch = Pick(0, 1) ? ' ' : Char(), attr = Attr();
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Set(x, y, ch, attr);
  }
  void Text() {
    int x = Pick(0, 79), y = Pick(0, 24);
    uint8_t attr = Attr();
    // Text is cut off at column 80; going on would write into the cells of the next row.
    for (int n = Pick(1, 30); n > 0 && x < 80; --n, ++x)
      Set(x, y, static_cast<uint8_t>(Pick('a', 'z')), attr);
  }
  // A row's cells from a column on move right by a few, blanks coming in.
  void Drive() {
    int y = Pick(0, 24), from = Pick(0, 70), k = Pick(1, 5);
    uint8_t bg = static_cast<uint8_t>(Pick(0, 7) << 4 | Pick(0, 15));
    // Goes from right to left so that each source cell is read before it is overwritten. With from
    // at most 70 and k at most 5, at least five columns are moved.
    for (int x = 79; x >= from + k; --x) {
      At(x, y)[0] = At(x - k, y)[0];
      At(x, y)[1] = At(x - k, y)[1];
    }
    for (int x = from; x < from + k; ++x) Set(x, y, ' ', bg);
  }
  void Blink() {
    int y = Pick(0, 24), x1 = Pick(0, 79), x2 = Pick(x1, 79);
    bool on = Pick(0, 1);
    for (int x = x1; x <= x2; ++x) {
      uint8_t& a = At(x, y)[1];
      // Only the top bit changes, so the renderer meets cells whose character and colours are the
      // same as before.
      a = on ? a | 0x80 : a & 0x7f;
    }
  }

  std::mt19937 rng_;
  ScreenState frame_{};
};

struct Case {
  const char* term;
  int colors;  // as the terminal can show them
  // False where the renderer has to blink by repainting, so that the expected cells follow the
  // test's blink phase.
  bool hardBlink;
  // Writing the last cell would scroll the screen: it is left as it is.
  bool lastCellKept = false;
  const char* without = nullptr;  // a capability the terminal lacks here
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.term << (c.without ? " without " : "")
      << (c.without ? c.without : "");
}

// A terminal's entry with one capability taken away.
class Without final : public TerminalCaps {
 public:
  // Keeps a reference, so the wrapped entry has to outlive this object. The null check is needed
  // because a std::string must not be built from a null pointer.
  Without(const TerminalCaps& caps, const char* name)
      : caps_(caps), name_(name ? name : "") {}
  // The name taken away gets the answer of an absent capability: null here, false from Flag, -1
  // from Num.
  const char* Str(const char* name) const override {
    return name_ == name ? nullptr : caps_.Str(name);
  }
  bool Flag(const char* name) const override {
    return name_ != name && caps_.Flag(name);
  }
  int Num(const char* name) const override {
    return name_ == name ? -1 : caps_.Num(name);
  }
  // This and Pad are handed a capability's string, not its name, so there is nothing to filter.
  std::string Param(const char* cap, int p1, int p2) const override {
    return caps_.Param(cap, p1, p2);
  }
  std::string Pad(const char* cap) const override { return caps_.Pad(cap); }

 private:
  const TerminalCaps& caps_;
  std::string name_;
};

class RendererVterm : public testing::TestWithParam<Case> {};

// Each seed runs 400 steps on a fresh emulator and screen. A step resizes, flips the blink phase
// or changes the frame, then paints, and the emulator's cells and cursor are compared with the
// frame. The emulator is never cleared in between, so a wrong incremental update shows up at the
// step that made it.
TEST_P(RendererVterm, EveryFrameShowsTheWantedCells) {
  const Case& c = GetParam();
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::unique_ptr<Terminfo> entry = Terminfo::Load(c.term, null);
  ASSERT_TRUE(entry) << c.term << " is not in the terminfo database";
  Without caps(*entry, c.without);
  // The first four sizes hold the whole 80 x 25 frame, some with room to spare; the last three are
  // too small in rows, in columns or in both.
  static const struct {
    int rows, cols;
  } kSizes[] = {{25, 80}, {30, 100}, {25, 81}, {26, 80},
                {24, 80}, {25, 79},  {12, 60}};

  for (unsigned seed = 1; seed <= 4; ++seed) {
    // Declared before the screen, whose output callback refers to it, and so destroyed after it.
    Emulator term(25, 80);
    TerminalScreen screen;
    ASSERT_TRUE(screen.Open(caps, [&](std::string_view b) { term.Write(b); }));
    screen.SetSize(25, 80);
    screen.Enter();
    Frames frames(seed);
    int rows = 25, cols = 80;
    bool blinkVisible = true;
    for (int n = 0; n < 400; ++n) {
      SCOPED_TRACE(std::string(c.term) + " seed " + std::to_string(seed) +
                   " frame " + std::to_string(n) + " size " +
                   std::to_string(cols) + "x" + std::to_string(rows));
      // About one step in thirty resizes and one in thirty flips the blink phase. Where the screen
      // does not blink by itself, the latter becomes an ordinary frame change.
      int event = frames.Pick(0, 29);
      if (event == 0) {
        // The terminal resized: redrawn from scratch, as after SIGWINCH.
        auto size = kSizes[frames.Pick(0, 6)];
        rows = size.rows;
        cols = size.cols;
        // The emulator changes size before the screen paints again, as a real terminal has done by
        // the time the program hears of it.
        term.Resize(rows, cols);
        screen.SetSize(rows, cols);
        screen.Invalidate();
      } else if (event == 1 && screen.SoftBlinking()) {
        blinkVisible = !blinkVisible;
        ASSERT_TRUE(screen.SetBlinkPhase(blinkVisible));
      } else {
        frames.Next();
      }
      const ScreenState& f = frames.frame();
      screen.Paint(f);

      // Too small for the frame, the terminal has to show a message naming the size needed, and no
      // cells are compared. The frame goes on changing meanwhile, so the next large enough size
      // has to show all of it.
      if (rows < 25 || cols < 80) {
        ASSERT_NE(term.Text().find("80 x 25"), std::string::npos)
            << term.Text();
        continue;
      }
      for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
          // Cells beyond the 80 x 25 frame have to be blank in the default colours.
          Shown want{' '};
          // This is the terminal's own corner: at 81 x 25 it is column 80, outside the frame, and
          // the frame's last cell at column 79 is still checked.
          if (c.lastCellKept && x == cols - 1 && y == rows - 1) continue;
          if (x < 80 && y < 25)
            want =
                Wanted(f.cells[(y * 80 + x) * 2], f.cells[(y * 80 + x) * 2 + 1],
                       c.colors, c.hardBlink, blinkVisible);
          std::string wrong = Mismatch(want, term.Cell(x, y));
          ASSERT_EQ(wrong, "") << "at " << x << "," << y;
        }
      }
      // A hidden cursor may be left anywhere, so its position counts only while it shows.
      if (f.cursorVisible) {
        VTermPos at = term.Cursor();
        ASSERT_EQ(at.col, f.cursorX);
        ASSERT_EQ(at.row, f.cursorY);
      }
      // A terminal without this capability cannot hide its cursor, so there the visibility is not
      // compared.
      if (caps.Str("civis")) {
        ASSERT_EQ(term.CursorVisible(), f.cursorVisible);
      }
    }
  }
  close(null);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, RendererVterm,
    testing::Values(Case{"xterm-256color", 256, true}, Case{"linux", 8, true},
                    Case{"vt100", 0, true}, Case{"xterm-mono", 0, false},
                    Case{"ansi", 8, true, true},
                    Case{"xterm-256color", 256, false, false, "blink"}),
    [](const auto& info) {
      std::string name = info.param.term;
      if (info.param.without)
        name += std::string("Without") + info.param.without;
      // GoogleTest allows only letters, digits and underscores in these names, and they must
      // differ, which the suffix for the missing capability ensures for the two xterm-256color
      // cases.
      std::erase(name, '-');
      return name;
    });

}  // namespace
