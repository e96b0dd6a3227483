// The cast roll, the credits and the farewell in English: the same frames
// at the same virtual times as the Dutch, with the English captions,
// names and label where the Dutch ones stood.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/language.h"
#include "game/chapters.h"
#include "kit/screenkit.h"
#include "tests/english/editions.h"
#include "tests/harness.h"

using namespace console;

namespace {

// The title ends at 3600 ms; entries 1 to 10 take 2000 ms each.
long long EntryStart(int entry) { return 3600 + (entry - 1) * 2000LL; }

TEST(EnglishCastRoll, CaptionsCentredOnRowTwentyTwoInTheirTimes) {
  struct Entry {
    long long at;
    const char* caption;
  } entries[] = {
      {EntryStart(1) + 1000, "The banger."},
      {EntryStart(2) + 1000, "The PEE but now POO office."},
      {EntryStart(3) + 1000, "The wall, lovingly pebble-dashed with brains."},
      {EntryStart(4) + 1000, "The trouser cough."},
      {EntryStart(5) + 1000, "The Enterprise"},
      {EntryStart(6) + 1000, "The crack."},
      {EntryStart(7) + 1000, "The chipolata."},
      {EntryStart(8) + 1000, "The bit of crumpet."},
      {EntryStart(9) + 1000, "The baby gravy."},
      {EntryStart(10) + 1000, "The lady garden."},
      {23900, "The boom-tish."},
      {25000, "The little swimmer."},
      {26600, "H.M."},
  };
  std::string script = " @50 snap @2400 snap";
  for (const Entry& e : entries)
    script += " @" + std::to_string(e.at) + " snap";
  Editions e = PlayBoth(CastRoll, script);
  ExpectSameLayout(e);
  const std::vector<Snap>& en = e.english.snaps;
  ASSERT_EQ(en.size(), std::size(entries) + 2);
  EXPECT_EQ(en[0].Text(36, 22, 8), "The Cast");
  EXPECT_EQ(en[1].Text(36, 13, 8), "The Cast");
  for (size_t i = 0; i < std::size(entries); ++i) {
    const Snap& s = en[i + 2];
    const std::string caption = entries[i].caption;
    const int len = static_cast<int>(caption.size());
    const int col = 40 - len / 2;
    EXPECT_EQ(s.Text(col, 22, len), caption) << s.Dump();
    if (i != 2) {  // the wall's caption stands on the bricks
      EXPECT_EQ(s.Char(col - 1, 22), ' ');
      EXPECT_EQ(s.Text(col + len, 22, 81 - col - len),
                std::string(81 - col - len, ' '));
    }
  }
  // The sleeper snores in English under the fake name.
  EXPECT_EQ(e.english.final.Text(32, 6, 5), "Z-ish");
  EXPECT_EQ(e.english.final.Text(34, 22, 12), " Hank Fart. ");
}

TEST(EnglishCredits, TheNamesRiseWhereTheDutchOnesDo) {
  std::string script;
  for (int t = 30; t < 30600; t += 150)
    script += " @" + std::to_string(t) + " snap";
  Editions e = PlayBoth(Credits, script);
  ExpectSameLayout(e);
  const std::vector<Snap>& en = e.english.snaps;
  // Block 1's first frames: heading and the makers' line.
  EXPECT_EQ(en[0].Text(36, 21, 8), "Story by");
  EXPECT_EQ(en[0].Text(27, 22, 27), " Bob Beerbelly & Ken Kebab ");
  // Block 3: the wide form covers the wider heading.
  const Snap& wide = en[49];  // 7380 ms
  const std::vector<int> rows = wide.UsedRows();
  ASSERT_EQ(rows.size(), 2u) << wide.Dump();
  EXPECT_EQ(wide.Text(27, rows[0], 26), "Game Development system by");
  EXPECT_EQ(wide.Text(26, rows[1], 29), "  Bob Beerbelly & Ken Kebab  ");
  // The interruption.
  bool interrupted = false;
  for (const Snap& s : en)
    if (s.UsedRows() == std::vector<int>{13} &&
        s.Text(30, 13, 20) == "Oi, hang on a mo....")
      interrupted = true;
  EXPECT_TRUE(interrupted);
  // The last frame: the testers, each centred in 22 columns.
  const Snap& last = e.english.final;
  EXPECT_EQ(last.UsedRows(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(last.Text(29, 2, 22), "(Except:) Beta testers");
  EXPECT_EQ(last.Text(29, 3, 22), "    Jack Sprocket     ");
  EXPECT_EQ(last.Text(29, 4, 22), "    Harry Bumfluff    ");
  EXPECT_EQ(last.Text(29, 5, 22), "   Mabel Mousetrap    ");
}

TEST(EnglishFarewell, WavesByeWhereTheDutchWaveDoei) {
  Editions e = PlayBoth(
      [] {
        HideCursor();
        Credits();
        Farewell();
      },
      "@1000 x @30700 snap @31200 snap @31700 snap @32200 snap @32700 q");
  ExpectSameLayout(e);
  ASSERT_EQ(e.english.snaps.size(), 4u);
  EXPECT_EQ(e.english.endTimeMs, 34600);
  const bool left[] = {true, true, false, true};
  const bool right[] = {false, true, true, true};
  for (size_t i = 0; i < 4; ++i) {
    const Snap& en = e.english.snaps[i];
    const Snap& nl = e.dutch.snaps[i];
    SCOPED_TRACE(en.Dump());
    EXPECT_EQ(en.Text(21, 9, 8) == "SOD OFF!", left[i]);
    EXPECT_EQ(en.Text(51, 9, 8) == "SOD OFF!", right[i]);
    std::string row9 = nl.Row(9);
    for (size_t at = row9.find("! DOEI !"); at != std::string::npos;
         at = row9.find("! DOEI !"))
      row9.replace(at, 8, "SOD OFF!");
    EXPECT_EQ(en.Row(9), row9);
    for (int row = 1; row <= 25; ++row)
      if (row != 9) {
        EXPECT_EQ(en.Row(row), nl.Row(row)) << row;
      }
  }
}

}  // namespace
