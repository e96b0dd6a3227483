// The park: three screens of story, none of them scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

std::vector<int> TextRows(const Snap& s) { return s.UsedRows(); }

// Both ends are included: Range(3, 7) gives 3, 4, 5, 6, 7. It is empty when from is above to.
std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int i = from; i <= to; ++i) r.push_back(i);
  return r;
}

// Keeps the parts in the order given and does not sort, so they must be listed from the top of the
// screen down.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(Park, ThreeScreensOnTheirRows) {
  RunResult r =
      RunHeadless([] { Chapter11Park(); }, "snap a snap a snap a snap a");
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 4u);
  EXPECT_EQ(TextRows(r.snaps[0]), Join({Range(3, 7), Range(9, 11)}));
  // The second wait keeps the rows of the first and adds text below them; the third starts on a
  // fresh screen.
  EXPECT_EQ(TextRows(r.snaps[1]),
            Join({Range(3, 7), Range(9, 11), {13}, Range(15, 18)}));
  EXPECT_EQ(
      TextRows(r.snaps[2]),
      Join({Range(2, 3), {5}, Range(7, 9), Range(11, 15), Range(17, 19)}));
  EXPECT_EQ(TextRows(r.snaps[3]), Range(2, 6));
  EXPECT_EQ(r.final.Attr(1, 2), 0x07);
}

TEST(Park, TheGrandmothersTitleStandsApart) {
  // The first key passes the first wait, so the only snapshot is of the second, where row 13 has
  // appeared.
  RunResult r = RunHeadless([] { Chapter11Park(); }, "a snap a a a");
  ASSERT_TRUE(r.ok()) << Explain(r);
  std::string row = r.snaps.at(0).Row(13);
  size_t title =
      row.find(std::string(13, ' ') + "SAMOERAI-OMA" + std::string(9, ' '));
  ASSERT_NE(title, std::string::npos) << row;
  // A character right before and right after the match proves that the gaps are exactly 13 and 9
  // blanks.
  EXPECT_NE(row[title - 1], ' ');
  EXPECT_NE(row[title + 13 + 12 + 9], ' ');
}

// Esc and Enter pass one wait each and Up passes two, which makes the four waits of the chapter.
TEST(Park, AnyKeyPassesEachWait) {
  // An extended key brings two codes and so passes two waits.
  RunResult r = RunHeadless([] { Chapter11Park(); }, "Esc Enter Up");
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, 0);
}

}  // namespace
