// Chapters 13 to 15 in English: each script played in both editions shows
// its texts on the same rows at the same virtual times, with the English
// lines where the Dutch ones stood.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/language.h"
#include "game/chapters.h"
#include "tests/english/editions.h"
#include "tests/harness.h"

using namespace console;

namespace {

// These chapters always return, after the Dutch layout.
void ExpectReturnsInTheDutchLayout(const Editions& e) {
  ExpectSameLayout(e);
  // ExpectSameLayout only shows that both editions end alike; this pins the ending itself, so two
  // runs that stop early in the same way still fail.
  EXPECT_EQ(e.english.exitCode, kReturned);
}

// Strips blanks on the right only. Blanks in front stay and count in the comparisons, which is how
// a test pins the column a text starts in. A blank row becomes an empty string.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool StartsWith(const std::string& row, const std::string& prefix) {
  // A backward search from position 0 can match there and nowhere else, so the rest of the row is
  // not scanned.
  return row.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& row, const std::string& suffix) {
  // The sizes are compared first because the subtraction is unsigned: for a row shorter than the
  // suffix it would wrap to a huge start, and compare would throw.
  return row.size() >= suffix.size() &&
         row.compare(row.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The row with every character but the box-drawing lines blanked: where
// the frame and the column rules stand.
std::string Rules(const Snap& s, int row) {
  std::string rules;
  for (int col = 1; col <= 80; ++col) {
    const uint8_t ch = s.Char(col, row);
    // Char gives the code page 437 byte, where 0xB3 to 0xDA are the box-drawing lines; the shades
    // below and the solid blocks above are blanked like letters.
    rules += ch >= 0xB3 && ch <= 0xDA ? s.Text(col, row, 1) : " ";
  }
  return rules;
}

// Chapter 13: the shop, the dream and the two newspaper pages.

// A dream caption as it stands on row 19: centred in blanks of the common
// width, which are centred from column 11.
std::string CaptionAt19(const std::string& caption, int width) {
  // Integer division leaves an odd blank on the right: 52 characters in a width of 59 get 3 blanks
  // before and 4 after, so with the 10 in front the caption starts in column 14.
  const int left = (width - static_cast<int>(caption.size())) / 2;
  return std::string(10 + left, ' ') + caption;
}

TEST(EnglishNewspaper, ShopDreamAndWakingUp) {
  // Snaps 0 to 3 are the pages in the shop, each left with a key. Snaps 4 to 6 are taken at fixed
  // virtual times while the dream runs by itself, 7 on waking up and 8 after one more key. The
  // last three keys leave the newspaper.
  const std::string script =
      "snap a snap a snap a snap a @3600 snap @11200 snap @15600 snap snap a "
      "snap a" +
      RepeatKeys(3);
  Editions e = PlayBoth(Chapter13Newspaper, script);
  ExpectReturnsInTheDutchLayout(e);
  const std::vector<Snap>& en = e.english.snaps;
  // Must be fatal, since the lines below index up to en[8]. The size check inside ExpectSameLayout
  // cannot stand in for it: a failure there leaves that function, not this test.
  ASSERT_EQ(en.size(), 9u);
  EXPECT_EQ(Trimmed(en[0].Row(1)),
            "You've no idea how to get your runaway willy properly stuck back "
            "on.");
  EXPECT_EQ(Trimmed(en[2].Row(11)),
            "girl on the till, \"we're not a radio station for nothing, are "
            "we?\"");
  EXPECT_EQ(Trimmed(en[2].Row(12)),
            "She hands you a teeny little bag for a hundred quid.");
  EXPECT_EQ(Trimmed(en[3].Row(3)),
            "You can't wait to see if it really cures your period pains,");
  // The dream: the snores, then captions that cover each other on row 19.
  const Snap& first = en[4];
  EXPECT_EQ(first.Text(32, 6, 5), "Z-ish");
  EXPECT_EQ(Trimmed(first.Row(19)),
            CaptionAt19("You dream about a drop-dead gorgeous woman...", 59));
  EXPECT_EQ(
      Trimmed(en[5].Row(19)),
      CaptionAt19("And then, at long last, off come her knickers too...", 59));
  const Snap& fifth = en[6];
  EXPECT_EQ(Trimmed(fifth.Row(19)),
            CaptionAt19(
                "...and you see she's got a moustache and a willy! ARGH!", 58));
  // Nothing of an earlier, longer caption may show behind this one. Its 55 characters in a width
  // of 58 start after 11 blanks, which leaves 80 - 11 - 55 = 14 blank columns.
  EXPECT_EQ(fifth.Row(19).substr(fifth.Row(19).find("ARGH!") + 5),
            std::string(80 - 11 - 55, ' '));
  const Snap& awake = en[7];
  EXPECT_EQ(awake.timeMs, 18500);
  EXPECT_EQ(Trimmed(awake.Row(2)),
            "You wake up from this horrible nightmare, dripping with sweat.");
  EXPECT_EQ(Trimmed(awake.Row(6)),
            "any periods to worry about in the first place.");
  EXPECT_EQ(Trimmed(en[8].Row(1)),
            "You decide to have a nice quiet read of the newspaper.");
}

TEST(EnglishNewspaper, PagesKeepTheDutchFrameAndColumns) {
  // Six keys lead to the newspaper: four in the shop, one after waking up and one for the page
  // that announces the paper. The three snaps are then its two pages with the message between
  // them.
  Editions e =
      PlayBoth(Chapter13Newspaper, RepeatKeys(6) + " snap a snap a snap a");
  ExpectReturnsInTheDutchLayout(e);
  ASSERT_EQ(e.english.snaps.size(), 3u);
  // The words differ between the editions, so only the lines are compared, on every row of each
  // page.
  for (size_t i = 0; i < 3; ++i)
    for (int row = 1; row <= 25; ++row)
      EXPECT_EQ(Rules(e.english.snaps[i], row), Rules(e.dutch.snaps[i], row))
          << "snap " << i << " row " << row << e.english.snaps[i].Dump();
  const Snap& one = e.english.snaps[0];
  EXPECT_EQ(Trimmed(one.Row(2)),
            "║  THE DAILY MOUSTACHE  -  Volume 13, No. 42  -  1 April  -  "
            "Price 45p       ║");
  EXPECT_EQ(one.Text(3, 4, 36), "QUEEN DEAD: WHOLE NATION IN MOURNING");
  EXPECT_EQ(one.Text(3, 18, 14), "was a hot dog.");
  EXPECT_EQ(one.Text(74, 21, 3), "(1)");
  EXPECT_EQ(e.english.snaps[1].Text(15, 24, 50),
            "Nothing intresting here either. You turn the page.");
  const Snap& two = e.english.snaps[2];
  // The headline is centred in the 48 columns of the left part: (48 - 19) / 2 = 14 blanks.
  EXPECT_EQ(Trimmed(two.Text(3, 4, 48)),
            std::string(14, ' ') + "NEW: THE SUPERPILL!");
  EXPECT_EQ(two.Text(54, 6, 21), "High in the Himalayas");
  EXPECT_EQ(two.Text(54, 11, 19), "body parts back on.");
  EXPECT_EQ(Trimmed(two.Row(21)),
            "║ Fancy an ad in The Daily Moustache? Ring 0123-9999 and ask for "
            "Doris.      ║");
}

// Chapter 14: the dance has no words; the flight, the capture and the
// reward do.

TEST(EnglishFuneral, TheDanceIsTheDutchDance) {
  // The chapter takes eleven keys in all, here one before the dance and ten after it. The three
  // timed snaps fall within the dance; the fourth is the first text after it.
  Editions e =
      PlayBoth(Chapter14Funeral,
               "a @100 snap @1100 snap @13850 snap snap" + RepeatKeys(10));
  ExpectReturnsInTheDutchLayout(e);
  // Compares the whole screen memory, characters and colours together. ExpectSameLayout would let
  // a different character pass as long as the same rows are in use.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(std::memcmp(e.english.snaps[i].cells, e.dutch.snaps[i].cells,
                          kScreenBytes),
              0)
        << e.english.snaps[i].Dump();
  EXPECT_EQ(Trimmed(e.english.snaps[3].Row(10)), "You look back and...");
}

TEST(EnglishFuneral, FlightCaptureAndReward) {
  // One snap before each of the first seven keys, then four more to reach the chapter's eleven.
  Editions e = PlayBoth(
      Chapter14Funeral,
      "snap a snap a snap a snap a snap a snap a snap a" + RepeatKeys(4));
  ExpectReturnsInTheDutchLayout(e);
  const std::vector<Snap>& en = e.english.snaps;
  ASSERT_EQ(en.size(), 7u);
  EXPECT_EQ(Trimmed(en[0].Row(10)), "and starts dancing like a lunatic.");
  const Snap& first = en[1];
  EXPECT_TRUE(StartsWith(first.Row(4), "You run along the road, down the "));
  // The word "railway" is broken by a hyphen between rows 5 and 6, so the end of one row and the
  // start of the next are checked as a pair.
  EXPECT_TRUE(EndsWith(Trimmed(first.Row(5)), ", over the rail-"));
  EXPECT_TRUE(StartsWith(first.Row(6), "way line, "));
  EXPECT_EQ(Trimmed(first.Row(8)), "the station");
  // The third pass has pushed the screen up, as the Dutch one does.
  const Snap& third = en[3];
  EXPECT_EQ(Trimmed(third.Row(6)), "...they're still coming.");
  EXPECT_EQ(Trimmed(third.Row(24)), "You look back and...");
  for (int row = 18; row <= 21; ++row) EXPECT_EQ(third.Text(80, row, 1), " ");
  // The way back.
  const Snap& back = en[5];
  EXPECT_TRUE(StartsWith(back.Row(1), "...But by now you're so knackered"));
  EXPECT_TRUE(StartsWith(back.Row(4), "...along the road, down the verge,"));
  EXPECT_EQ(Trimmed(back.Row(8)),
            "the station.    (Same way back, but in reverse and three times "
            "over.)");
  // The reward names one sum twice.
  const Snap& reward = en[6];
  EXPECT_TRUE(StartsWith(reward.Row(2), "£1250.00. You thank her"));
  EXPECT_TRUE(EndsWith(Trimmed(reward.Row(6)), " exactly £1250.00."));
}

TEST(EnglishFuneral, PillsAndTheVerbalMixUp) {
  // Eleven a keys answer the chapter's waits. The x and the Up arrive during the timed scene
  // before the mix-up and must be dropped: taken as an answer, either would move the snap expected
  // at 17000 ms or leave a key too many.
  Editions e =
      PlayBoth(Chapter14Funeral,
               "a a a a a a a snap a snap a @14700 x @16200 Up snap a snap a");
  ExpectReturnsInTheDutchLayout(e);
  const std::vector<Snap>& en = e.english.snaps;
  ASSERT_EQ(en.size(), 4u);
  EXPECT_EQ(Trimmed(en[0].Row(2)),
            "attack of WILLYDROPOFFITIS, and your willy falls off all over "
            "again.");
  // Centred text starts in column 40 - length / 2, here 40 - 39 / 2 = 21. The same rule puts the
  // nine characters of " Whoops! " in column 36.
  EXPECT_EQ(en[1].Text(21, 24, 39), "Hey, haven't I seen this happen before?");
  const Snap& mixUp = en[2];
  EXPECT_EQ(mixUp.timeMs, 17000);
  EXPECT_EQ(Trimmed(mixUp.Row(1)),
            "So you can't look up the pills now, you'll have to swallow the "
            "wise man fast.");
  EXPECT_EQ(mixUp.Text(36, 3, 9), " Whoops! ");
  EXPECT_EQ(Trimmed(mixUp.Row(5)),
            "So you can't swallow the pills now, you'll have to look up the "
            "wise man fast.");
  EXPECT_EQ(Trimmed(en[3].Row(7)),
            "You hurry off to the Himalayas to look for the wise old hermit.");
}

// Chapter 15: the search, the sayings and the cure.

TEST(EnglishWiseMan, SearchLabelsCoverEachOtherAndKeysAreDropped) {
  // The first four snaps are timed to catch one label each. The x and the Up come between labels
  // and must not count as answers, since the a and the 28 keys after it are just the 29 the
  // chapter waits for.
  Editions e = PlayBoth(Chapter15WiseMan,
                        "@500 snap @1200 x @1500 snap @2200 Up @2500 snap "
                        "@3500 snap snap a snap" +
                            RepeatKeys(28));
  ExpectReturnsInTheDutchLayout(e);
  const std::vector<Snap>& en = e.english.snaps;
  ASSERT_EQ(en.size(), 6u);
  // All labels are padded to 13 characters, so each one wipes out the one before: without the
  // blanks, "Most search" would leave its last letter behind "Searchiest".
  const char* labels[] = {"   Search    ", "More search  ", "Most search  ",
                          "Searchiest   ", "  Finded !!  "};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(en[i].Text(34, 15, 13), labels[i]) << i;
    EXPECT_EQ(en[i].UsedRows(), std::vector<int>{15});
    // The label fills columns 34 to 46; these two checks cover 1 to 33 and 47 to 80, so together
    // the whole row is accounted for.
    EXPECT_EQ(en[i].Text(1, 15, 33), std::string(33, ' '));
    EXPECT_EQ(en[i].Text(47, 15, 34), std::string(34, ' '));
  }
  EXPECT_EQ(Trimmed(en[5].Row(1)),
            "At the top of the mountain you finally find the wise old man.");
  EXPECT_EQ(Trimmed(en[5].Row(3)),
            "\"Say something wise, O wise old man,\" you beg.");
}

TEST(EnglishWiseMan, SixteenSayingsOnTheDutchRows) {
  // Three keys pass the search and the request, sixteen turn the sayings and ten play the cure, 29
  // in all.
  Editions e =
      PlayBoth(Chapter15WiseMan,
               RepeatKeys(3) + RepeatKeys(16, "snap a") + RepeatKeys(10));
  ExpectReturnsInTheDutchLayout(e);
  const std::vector<Snap>& en = e.english.snaps;
  ASSERT_EQ(en.size(), 16u);
  // The numbering skips 8, so sixteen sayings run up to 17 and from the eighth snap on the number
  // is the index plus 2.
  const int numbers[] = {1,  2,  3,  4,  5,  6,  7,  9,
                         10, 11, 12, 13, 14, 15, 16, 17};
  for (int i = 0; i < 16; ++i) {
    const Snap& s = en[i];
    SCOPED_TRACE(s.Dump());
    const std::vector<int> rows = s.UsedRows();
    const std::string head = "Proverb " + std::to_string(numbers[i]) + ": \"";
    const std::string first = s.Row(rows.front());
    const size_t start = first.find_first_not_of(' ');
    EXPECT_EQ(first.substr(start, head.size()), head);
    // Every row is centred as a whole; continuations start behind the
    // opening quotation mark.
    for (int row : rows) {
      const std::string line = Trimmed(s.Row(row));
      // For a continuation, the width of the head is taken off again, which gives the place where
      // the row would start if it had a head of its own.
      const size_t left = row == rows.front()
                              ? start
                              : line.find_first_not_of(' ') - head.size();
      // Worked on the last row of Proverb 6: its text starts after 31 blanks and the head is 12
      // long, so left is 19. Head and text make 12 + 28 = 40 characters, and 40 - 40 / 2 = 20 is
      // left + 1.
      EXPECT_EQ(static_cast<int>(left) + 1,
                40 - static_cast<int>(line.size() - left) / 2)
          << "row " << row;
    }
    EXPECT_EQ(Trimmed(s.Row(rows.back())).back(), '"');
  }
  EXPECT_EQ(Trimmed(en[5].Row(14)).substr(31), "it's just customer service.\"");
  EXPECT_EQ(Trimmed(en[13].Row(13)),
            std::string(31, ' ') + "Proverb 15: \"...\"");
}

TEST(EnglishWiseMan, TheCureAndTheEnd) {
  // Nineteen keys skip the search and the sayings; each of the ten waits that remain gets a snap.
  Editions e =
      PlayBoth(Chapter15WiseMan, RepeatKeys(19) + RepeatKeys(10, "snap a"));
  ExpectReturnsInTheDutchLayout(e);
  const std::vector<Snap>& en = e.english.snaps;
  ASSERT_EQ(en.size(), 10u);
  // The conversation builds up on one screen, so this single snap holds the question, the answer
  // and the lines that follow. Each is centred by itself: the 66 characters on row 6 start in
  // column 40 - 33 = 7, after 6 blanks.
  const Snap& all = en[6];
  EXPECT_EQ(Trimmed(all.Row(6)),
            std::string(6, ' ') +
                "You ask the good man if he can fix your willy back on. He "
                "answers:");
  EXPECT_EQ(all.Text(37, 8, 6), "\"Yes.\"");
  EXPECT_EQ(all.Text(34, 15, 12), "\"You what?!\"");
  EXPECT_EQ(
      Trimmed(all.Row(18)),
      std::string(17, ' ') + "Why else do you think the stuff's so sticky?\"");
  EXPECT_EQ(Trimmed(en[8].Row(5)),
            "It works! Your willy is stuck on for ever. Sadly, so is your "
            "hand.");
  EXPECT_EQ(en[9].Text(18, 13, 44),
            "Congratulations! You have finished Snorkade!");
}

}  // namespace
