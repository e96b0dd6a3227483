// The menu and the option screens as the user sees them.
#include <cstring>
#include <string>
#include <vector>

#include "tests/setup/setup_helpers.h"

using namespace console;

namespace {

// Leaves the menu from any item without saving.
const char* kQuit = "Down Down Down Enter n";

// Gives the number, 1 to 4, of the item under the cyan bar, or 0 when no row has one. A second bar
// fails the test through EXPECT_EQ, and a row that is neither wholly cyan nor wholly blue over its
// eleven cells fails too, so a bar painted halfway can't pass as a plain row.
int HighlightedItem(const Snap& s) {
  int found = 0;
  for (int item = 1; item <= 4; ++item) {
    // Items 1 to 4 stand on rows 13 to 16, hence item + 12. The bar covers columns 35 to 45,
    // inside the border and one blank on either side.
    if (AttrRun(s, 35, item + 12, 11, kWhiteOnCyan)) {
      EXPECT_EQ(found, 0) << "two bars\n" << s.Dump();
      found = item;
    } else {
      EXPECT_TRUE(AttrRun(s, 35, item + 12, 11, kWhiteOnBlue));
    }
  }
  return found;
}

TEST(SetupMenu, DrawsBoxTitleAndItems) {
  GameDir dir;
  RunResult r = RunSetup(std::string("snap ") + kQuit, dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 1u);
  const Snap& s = r.snaps[0];
  EXPECT_EQ(s.Block(33, 10, 15, 8),
            "╔═════════════╗\n"
            "║   Options   ║\n"
            "╟─────────────╢\n"
            "║ Resolutie   ║\n"
            "║ Geluid      ║\n"
            "║ Snelheid    ║\n"
            "║ Exit        ║\n"
            "╚═════════════╝\n");
  for (int row = 10; row <= 17; ++row) {
    // On the item rows the middle eleven cells are left to HighlightedItem, because one of them is
    // cyan. Here just the border and the blank beside it are checked, columns 33 to 34 and 46 to
    // 47.
    if (row >= 13 && row <= 16) {
      EXPECT_TRUE(AttrRun(s, 33, row, 2, kWhiteOnBlue));
      EXPECT_TRUE(AttrRun(s, 46, row, 2, kWhiteOnBlue));
    } else {
      EXPECT_TRUE(AttrRun(s, 33, row, 15, kWhiteOnBlue));
    }
    // With the 15 columns of the box these two runs fill the row: 32 + 15 + 33 = 80.
    EXPECT_TRUE(AttrRun(s, 1, row, 32, kGreyOnBlack));
    EXPECT_TRUE(AttrRun(s, 48, row, 33, kGreyOnBlack));
  }
  EXPECT_EQ(s.Row(9), std::string(80, ' '));
  EXPECT_EQ(s.Row(18), std::string(80, ' '));
  EXPECT_EQ(HighlightedItem(s), 1);
  EXPECT_FALSE(s.cursorVisible);
}

// P moves the bar down and H moves it up, just as the arrows do; the sound screen test below shows
// that an arrow arrives as code 0 followed by such a letter.
TEST(SetupMenu, BarFollowsArrowsAndLettersAndStopsAtTheEnds) {
  GameDir dir;
  const std::string script =
      "Up snap Down snap P snap Down Down snap Down snap H snap Up Up Up "
      "snap p h snap ";
  RunResult r = RunSetup(script + kQuit, dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  // Up at the top stays on 1, Down gives 2, P gives 3, two Downs reach 4 and stop there, one more
  // Down stays on 4, H gives 3, and three Ups stop at 1. After p h the bar is expected on 1 as
  // well.
  const std::vector<int> expected = {1, 2, 3, 4, 4, 3, 1, 1};
  ASSERT_EQ(r.snaps.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(HighlightedItem(r.snaps[i]), expected[i]) << "snap " << i;
  }
}

TEST(SetupMenu, MenuComesBackCellForCellAfterEachOptionScreen) {
  struct Case {
    const char* name;
    const char* toItem;  // moves the bar to the item
    const char* inside;  // keys that open, use and close the screen
  };
  // The sound keys pick the second card, then pass three input boxes: a and Enter for IO, Esc for
  // IRQ, 1 and Enter for DMA. The x dismisses the message that follows.
  const Case cases[] = {
      {"resolution", "", "Enter Down Down Enter"},
      {"sound", "Down", "Enter Down Enter a Enter Esc 1 Enter x"},
      {"speed", "Down Down", "Enter Down Enter"},
  };
  for (const Case& c : cases) {
    // Three Downs reach Exit from whichever item the bar came back to, since it stops at the end.
    SCOPED_TRACE(c.name);
    GameDir dir;
    RunResult r = RunSetup(std::string(c.toItem) + " snap " + c.inside +
                               " snap Down Down Down Enter n",
                           dir);
    ASSERT_TRUE(r.ok()) << Explain(r);
    ASSERT_EQ(r.snaps.size(), 2u);
    // The cells hold characters and attributes, so a bar that came back on another item fails here
    // as well as a damaged box.
    EXPECT_EQ(std::memcmp(r.snaps[0].cells, r.snaps[1].cells, kScreenBytes), 0)
        << r.snaps[0].Dump() << "\n"
        << r.snaps[1].Dump();
  }
}

// Where each option screen draws and how wide its bar is.
struct ScreenCase {
  // CloseAndQuit compares this with "sound", so it is more than a label for the trace.
  const char* name;
  // Keys from the freshly started menu to the opened screen.
  const char* open;
  // Corners of the box, counted from 1, borders included. Entries start at y1 + 3, so y2 is y1 + 3
  // plus the number of entries: 10 + 3 + 5 = 18 for speed.
  int x1, y1, x2, y2;
  const char* title;
  int titleCol;
  // First column of the entry text and also of the bar.
  int entryCol;
  std::vector<std::string> entries;
  // Counted from entryCol and not from the text: in the sound list the longest entry takes 22
  // cells and the bar 23.
  int barWidth;
};

const ScreenCase kScreens[] = {
    {"resolution", "Enter", 32, 5, 48, 20, "Resolutie", 36, 34,
     std::vector<std::string>(12, "80 x 25 x 16C"), 13},
    {"sound",
     "Down Enter",
     27,
     10,
     53,
     17,
     "Geluid",
     37,
     29,
     {"Sound blaster", "Sound blaster 16", "Sound blaster Pro",
      "Sound blaster AWE32/64"},
     23},
    {"speed",
     "Down Down Enter",
     33,
     10,
     48,
     18,
     "Snelheid",
     37,
     35,
     {"286", "386", "486", "Pentium 100", "Pentium 200"},
     12},
};

// Takes a string, not a char, because a box character is several bytes in UTF-8. Zero or less
// gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Leaves an option screen that was just opened and the program.
std::string CloseAndQuit(const ScreenCase& c) {
  // One Enter picks an entry and closes the list. Sound then needs three Enters for its empty
  // input boxes and a key for the message, or the Downs that follow would land in those boxes.
  std::string keys = "Enter";
  if (std::string(c.name) == "sound") keys += " Enter Enter Enter x";
  return keys + " Down Down Down Enter n";
}

TEST(SetupOptionScreens, DrawBoxSeparatorTitleAndEntries) {
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(c.name);
    GameDir dir;
    RunResult r =
        RunSetup(std::string(c.open) + " snap " + CloseAndQuit(c), dir);
    ASSERT_TRUE(r.ok()) << Explain(r);
    ASSERT_EQ(r.snaps.size(), 1u);
    const Snap& s = r.snaps[0];
    // Columns between the two borders: 48 - 32 - 1 = 15 for the resolution screen, whose box is 17
    // wide.
    const int inner = c.x2 - c.x1 - 1;
    EXPECT_EQ(s.Text(c.x1, c.y1, inner + 2), "╔" + Repeat("═", inner) + "╗");
    EXPECT_EQ(s.Text(c.x1, c.y1 + 2, inner + 2),
              "╟" + Repeat("─", inner) + "╢");
    EXPECT_EQ(s.Text(c.x1, c.y2, inner + 2), "╚" + Repeat("═", inner) + "╝");
    EXPECT_EQ(s.Text(c.titleCol, c.y1 + 1, int(std::strlen(c.title))), c.title);
    for (size_t i = 0; i < c.entries.size(); ++i) {
      const int row = c.y1 + 3 + int(i);
      EXPECT_EQ(s.Text(c.entryCol, row, int(c.entries[i].size())),
                c.entries[i]);
      // 186 is ║ in code page 437; Char gives the raw code where Text gives UTF-8.
      EXPECT_EQ(s.Char(c.x1, row), 186);
      EXPECT_EQ(s.Char(c.x2, row), 186);
    }
    // Black everywhere outside the box: the menu is gone.
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) {
        const bool inBox =
            col >= c.x1 && col <= c.x2 && row >= c.y1 && row <= c.y2;
        if (!inBox) {
          ASSERT_EQ(s.Char(col, row), ' ') << col << "," << row;
          // The high half of an attribute is the background, so a blank cell may have any
          // foreground but must stand on black.
          ASSERT_EQ(s.Attr(col, row) >> 4, 0) << col << "," << row;
        }
      }
    }
    // The bar on the first entry, exactly as wide as the screen's bar.
    const int first = c.y1 + 3;
    EXPECT_TRUE(AttrRun(s, c.entryCol, first, c.barWidth, kWhiteOnCyan));
    EXPECT_TRUE(AttrRun(s, c.entryCol + c.barWidth, first, 1, kWhiteOnBlue));
    EXPECT_TRUE(AttrRun(s, c.x1, first, c.entryCol - c.x1, kWhiteOnBlue));
  }
}

TEST(SetupOptionScreens, BarMovesWithinTheListAndLeavesNoCyanBehind) {
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(c.name);
    const int count = int(c.entries.size());
    // Up at the top, then Down past the end, then back up one by letter.
    const std::string keys =
        "Up snap " + Repeat("Down ", count + 2) + "snap H snap Up snap ";
    GameDir dir;
    RunResult r =
        RunSetup(std::string(c.open) + " " + keys + CloseAndQuit(c), dir);
    ASSERT_TRUE(r.ok()) << Explain(r);
    ASSERT_EQ(r.snaps.size(), 4u);
    // With the five speeds: Up stays on 1, seven Downs stop at 5, H goes to 4 and Up to 3.
    const std::vector<int> expected = {1, count, count - 1, count - 2};
    for (size_t i = 0; i < expected.size(); ++i) {
      const Snap& s = r.snaps[i];
      for (int e = 1; e <= count; ++e) {
        const int row = c.y1 + 2 + e;
        const uint8_t want = e == expected[i] ? kWhiteOnCyan : kWhiteOnBlue;
        EXPECT_TRUE(AttrRun(s, c.entryCol, row, c.barWidth, want))
            << "snap " << i << " entry " << e;
        // On all three screens this is the single cell between the bar and the right border, where
        // a bar drawn too wide would leave cyan.
        EXPECT_TRUE(AttrRun(s, c.entryCol + c.barWidth, row,
                            c.x2 - c.entryCol - c.barWidth, kWhiteOnBlue))
            << "snap " << i << " entry " << e;
      }
    }
  }
}

TEST(SetupSoundScreen, ThreeInputBoxesThenTheJoke) {
  GameDir dir;
  // IO: four letters keep three, Backspace takes one, an arrow adds two
  // codes. IRQ keeps one character and ends on Esc. DMA ends on Enter.
  const std::string script =
      "Down Enter Down Down Enter snap \"abcd\" snap Backspace snap Up snap "
      "Backspace Backspace Up snap Enter snap \"77\" snap Esc snap \"5\" "
      "Enter snap x ";
  RunResult r = RunSetup(script + kQuit, dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 9u);

  const Snap& io = r.snaps[0];
  EXPECT_EQ(io.Block(35, 12, 11, 3),
            "╔═════════╗\n"
            "║ IO    h ║\n"
            "╚═════════╝\n");
  // The input field is the black stretch, columns 40 to 42: three cells, as many as IO accepts.
  EXPECT_TRUE(AttrRun(io, 35, 13, 5, kWhiteOnBlue));
  EXPECT_TRUE(AttrRun(io, 40, 13, 3, 0x0F));
  EXPECT_TRUE(AttrRun(io, 43, 13, 3, kWhiteOnBlue));
  EXPECT_EQ(io.Row(1), std::string(80, ' '));

  EXPECT_EQ(r.snaps[1].Text(37, 13, 7), "IO abch");
  EXPECT_EQ(r.snaps[2].Text(37, 13, 7), "IO ab h");
  // Only the arrow's first code, 0, still fits.
  EXPECT_EQ(r.snaps[3].Text(37, 13, 7), "IO ab h");
  // Text shows code 0 as a blank, so this snap reads the same as the one before; Char tells them
  // apart.
  EXPECT_EQ(r.snaps[3].Char(42, 13), 0);
  // Two Backspaces took the 0 and the b, which left room for both codes of the arrow.
  const Snap& arrow = r.snaps[4];
  EXPECT_EQ(arrow.Char(40, 13), 'a');
  EXPECT_EQ(arrow.Char(41, 13), 0);
  EXPECT_EQ(arrow.Char(42, 13), 'H');

  const Snap& irq = r.snaps[5];
  EXPECT_EQ(irq.Text(35, 13, 11), "║  IRQ    ║");
  EXPECT_TRUE(AttrRun(irq, 42, 13, 1, 0x0F));
  EXPECT_TRUE(AttrRun(irq, 43, 13, 2, kWhiteOnBlue));
  EXPECT_EQ(r.snaps[6].Text(37, 13, 7), " IRQ 7 ");

  EXPECT_EQ(r.snaps[7].Text(35, 13, 11), "║  DMA    ║");

  const Snap& joke = r.snaps[8];
  EXPECT_EQ(joke.Text(16, 12, 2), "╔═");
  EXPECT_EQ(joke.Text(63, 14, 2), "═╝");
  EXPECT_EQ(joke.Text(18, 13, 44),
            "Hé! Je hept helemaal geen geluidskaart nodig");
  // The message box runs over columns 16 to 64, and its border has the bar's colours too.
  EXPECT_TRUE(AttrRun(joke, 16, 13, 49, kWhiteOnCyan));
  EXPECT_EQ(joke.Row(11), std::string(80, ' '));
  EXPECT_EQ(joke.Row(15), std::string(80, ' '));
}

}  // namespace
