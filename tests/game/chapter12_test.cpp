// The tram ride, and the statement in both its forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "game/chapters.h"
#include "tests/game/chapter10_script.h"
#include "tests/harness.h"

using namespace console;

namespace {

// The tram tests run the chapter once with scripted keys, snap the screen before each key, and
// check rows, columns and cells of those snaps. The last test plays chapters 10 and 12 in one run,
// compares the stained and the washed statement cell by cell, and then does the sums on it.
// Columns are measured on rows passed through Cp437, which gives one byte per cell, so a byte
// index is the screen column minus one.
const std::string kBlank(80, ' ');

std::vector<int> TextRows(const Snap& s) {
  std::vector<int> rows;
  for (int row = 1; row <= 25; ++row)
    if (s.Row(row) != kBlank) rows.push_back(row);
  return rows;
}

// The snap comes before the key, so snaps[i] is the screen standing at wait i: 0 the ride, 1 the
// stain, 2 the realisation, 3 the block word with the tune, 4 the washing, 5 the statement, 6 and
// 7 the remarks, 8 the television. A wait added to the chapter shifts the later indices.
RunResult Tram() {
  std::string script;
  for (int i = 0; i < 9; ++i) script += "snap a ";
  return RunHeadless([] { Chapter12Tram(); }, script);
}

TEST(Tram, TheRideAndTheStainShareOneScreen) {
  RunResult r = Tram();
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 9u);
  const Snap& ride = r.snaps[0];
  // The rows come in ascending order from 1, so eleven of them ending in 11 can only be rows 1 to
  // 11 without a gap.
  EXPECT_EQ(TextRows(ride).size(), 11u);
  EXPECT_EQ(TextRows(ride).back(), 11);
  for (int row = 1; row <= 10; ++row) {
    std::string text = ride.Row(row);
    // The last filled column, counted from 1. On a blank row npos + 1 wraps to 0, which fails the
    // lower bound.
    size_t end = Cp437(text).find_last_not_of(' ') + 1;
    EXPECT_GE(end, 72u) << text;
    EXPECT_LE(end, 77u) << text;
  }
  EXPECT_NE(ride.Row(11).find("... "), std::string::npos);
  // The gabber's hakken is what the realisation takes back.
  EXPECT_NE(ride.Row(7).find("gabber staat zeker te hakken"),
            std::string::npos);

  const Snap& stain = r.snaps[1];
  EXPECT_EQ(stain.Row(5), ride.Row(5));
  // 53 columns from column 14.
  size_t first = 80, last = 0;
  // The outermost cells of all five rows together: indices 13 to 65 are columns 14 to 66, and 66 -
  // 14 + 1 = 53. A blank row would make last npos and fail the test.
  for (int row = 12; row <= 16; ++row) {
    std::string cp = Cp437(stain.Row(row));
    first = std::min(first, cp.find_first_not_of(' '));
    last = std::max(last, cp.find_last_not_of(' '));
  }
  EXPECT_EQ(first, 13u);
  EXPECT_EQ(last, 65u);
  EXPECT_EQ(stain.Text(77, 17, 4), "is. ");
  EXPECT_EQ(stain.cursorCol, 80);
  EXPECT_EQ(stain.cursorRow, 17);
  EXPECT_TRUE(stain.Contains("ZAAD"));
}

TEST(Tram, TheRealisationWithItsBlockWordAndTune) {
  RunResult r = Tram();
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(TextRows(r.snaps[2]), std::vector<int>{1});
  std::string line = Cp437(r.snaps[2].Row(1));
  EXPECT_EQ(line.find_last_not_of(' ') + 1, 76u);
  EXPECT_EQ(line.substr(73, 3), "...");
  EXPECT_NE(line.find("die gabber achter je stond niet te hakken, maar lekker"),
            std::string::npos);

  const Snap& s = r.snaps[3];
  EXPECT_EQ(TextRows(s), (std::vector<int>{1, 11, 12, 13, 14, 15, 22, 23, 24}));
  // 33 columns from column 24: the stem of the first letter in column 24
  // on every row, the full stop ending in column 56 on the bottom row.
  size_t widest = 0;
  // Each row must start at index 23, but only the widest has to reach index 55, hence the maximum
  // checked after the loop.
  for (int row = 11; row <= 15; ++row) {
    std::string cp = Cp437(s.Row(row));
    size_t last = cp.find_last_not_of(' ');
    EXPECT_EQ(cp.find_first_not_of(' '), 23u) << row;
    EXPECT_LE(last, 55u) << row;
    widest = std::max(widest, last);
    for (size_t c = 23; c <= last; ++c)
      EXPECT_TRUE(cp[c] == ' ' || static_cast<uint8_t>(cp[c]) == 219);
  }
  EXPECT_EQ(widest, 55u);
  EXPECT_EQ(s.Text(55, 15, 2), "██");
  std::string tune[3];
  for (int i = 0; i < 3; ++i) tune[i] = s.Row(22 + i);
  // The expected rows are built from blanks and compared whole, so a stray character between the
  // notes fails too. A note at column 10, row 23 goes into want[1] at offset 9; replacing as many
  // cells as the text has keeps the row 80 wide.
  std::string want[3] = {kBlank, kBlank, kBlank};
  struct {
    int col, row;
    std::string text;
  } notes[] = {{10, 23, "Da da"}, {16, 24, "da da"}, {22, 23, "da da"},
               {28, 22, "da da"}, {34, 24, "da da"}, {40, 23, "da da"},
               {46, 22, "da da"}, {52, 23, "da da"}, {58, 22, "na naaaaaa !"}};
  for (const auto& n : notes)
    want[n.row - 22].replace(n.col - 1, n.text.size(), n.text);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tune[i], want[i]);
}

TEST(Tram, WashingStatementRemarksAndTelevision) {
  RunResult r = Tram();
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(TextRows(r.snaps[4]), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(TextRows(r.snaps[5]).front(), 5);
  EXPECT_EQ(TextRows(r.snaps[5]).back(), 21);
  std::string remark1 = Cp437(r.snaps[6].Row(22));
  // Both remarks start at column 40 - length / 2: 64 cells give 40 - 32 = 8, which is index 7, and
  // the 74 cells of the second give 40 - 37 = 3, index 2.
  EXPECT_EQ(remark1.find_first_not_of(' '), 7u);
  EXPECT_EQ(remark1.find_last_not_of(' '), 7u + 63u);
  std::string remark2 = Cp437(r.snaps[7].Row(24));
  EXPECT_EQ(remark2.find_first_not_of(' '), 2u);
  EXPECT_EQ(remark2.find_last_not_of(' '), 2u + 73u);
  // The second remark is added below the first, which stays.
  EXPECT_EQ(r.snaps[7].Row(22), r.snaps[6].Row(22));
  EXPECT_EQ(TextRows(r.snaps[8]), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.final.Attr(1, 1), 0x07);
}

// The statement as chapter 10 shows it, stained, and as chapter 12 shows
// it, washed: the same cells but for the stains, and figures that add up.
TEST(Statement, StainsHideDigitsOfFiguresThatAddUp) {
  GameDir dir;
  dir.Write("SNORKADE.DAT", "");
  std::string script = chapter10::Script();
  for (int i = 0; i < 9; ++i) script += "snap a ";
  RunResult r = RunHeadless(
      [] {
        Chapter10Hideout();
        Chapter12Tram();
      },
      script, dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  const Snap& stained = r.snaps.at(chapter10::kStatement);
  const Snap& clean = r.snaps.at(chapter10::kWalkingHome + 6);
  std::vector<std::string> dirty, washed;
  int stains = 0;
  // Entry i of dirty and washed is screen row i + 5, so index 8 is row 13. The remarks' rows 22
  // and 24 lie outside this range.
  for (int row = 5; row <= 21; ++row) {
    dirty.push_back(Cp437(stained.Row(row)));
    washed.push_back(Cp437(clean.Row(row)));
    for (int col = 1; col <= 80; ++col) {
      if (stained.Char(col, row) == 219) {
        ++stains;
        // A stain may cover only a blank or a digit; a label or a frame under it would be lost to
        // the reader. Every other cell must be equal in both chapters.
        uint8_t under = clean.Char(col, row);
        EXPECT_TRUE(under == ' ' || (under >= '0' && under <= '9'));
      } else {
        EXPECT_EQ(stained.Char(col, row), clean.Char(col, row))
            << "col " << col << " row " << row;
      }
    }
  }
  // Without a single stain the comparison above would prove nothing about them.
  EXPECT_GT(stains, 0);

  // A figure behind its label, as written (stained or not).
  auto after = [](const std::string& row, const std::string& label,
                  size_t len) {
    size_t at = row.find(label);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_NE(at, std::string::npos) << label;
    return at == std::string::npos ? std::string()
                                   : row.substr(at + label.size(), len);
  };
  const std::string stain(1, static_cast<char>(219));
  EXPECT_EQ(after(dirty[5], "Nieuw saldo in NLG : ", 3), stain + stain + "0");
  EXPECT_EQ(after(dirty[6], "Nieuw saldo in EUR : ", 3), stain + stain + stain);
  // Six cells: stain, readable digit, stain, then ",00". This pattern is searched for again in the
  // entry below.
  std::string debit = after(dirty[8], "afgeschreven bedrag : ", 6);
  EXPECT_EQ(debit[0], stain[0]);
  EXPECT_NE(debit[1], stain[0]);
  EXPECT_EQ(debit[2], stain[0]);
  EXPECT_EQ(debit.substr(3), ",00");

  auto number = [](std::string s) {
    // The statement writes a decimal comma and stod wants a point: "175,00" becomes 175.
    for (char& c : s)
      if (c == ',') c = '.';
    return std::stod(s);
  };
  double oldNlg = number(after(washed[5], "Vorig Saldo in NLG : ", 3));
  double newNlg = number(after(washed[5], "Nieuw saldo in NLG : ", 3));
  double oldEur = number(after(washed[6], "Vorig Saldo in EUR : ", 3));
  double newEur = number(after(washed[6], "Nieuw saldo in EUR : ", 3));
  double total = number(after(washed[8], "afgeschreven bedrag : ", 6));
  double factor = number(after(washed[9], "EUR 1 = NLG ", 7));
  EXPECT_EQ(after(washed[9], "EUR 1 = NLG ", 7).find(','), 1u);
  // Exact comparison works here because whole amounts of this size have no rounding error in a
  // double.
  EXPECT_EQ(oldNlg - total, newNlg);
  EXPECT_GE(newNlg, 100);
  EXPECT_LE(newNlg, 999);
  // The new balance has three digits and ends in 0, the one digit the stains leave readable.
  EXPECT_EQ(std::fmod(newNlg, 10), 0);
  EXPECT_EQ(std::round(oldNlg / factor), oldEur);
  EXPECT_EQ(std::round(newNlg / factor), newEur);
  // The single entry carries the debited total, in the same columns.
  size_t entry = dirty[12].find(debit);
  ASSERT_NE(entry, std::string::npos);
  // The position found in the stained row holds for the washed one, since both have one byte per
  // column.
  EXPECT_EQ(number(washed[12].substr(entry, 6)), total);
  // Rows 16 to 20: their first and last bars must line up with those of row 16.
  for (int i : {11, 12, 13, 14, 15}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(washed[i].find('|'), washed[11].find('|'));
    EXPECT_EQ(washed[i].rfind('|'), washed[11].rfind('|'));
  }
}

}  // namespace
