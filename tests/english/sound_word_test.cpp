// The big sound word that chapters 4, 6 and 10 and the cast roll show:
// its English letters take the Dutch word's block.
#include "game/pictures/sound_word.h"

#include <gtest/gtest.h>

#include "console/language.h"
#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

struct Size {
  int width, height;
  bool operator==(const Size& o) const {
    return width == o.width && height == o.height;
  }
};

Size SizeIn(Language language) {
  SetProgramLanguage(language);
  Size size{SoundWordPicture().Width(), SoundWordPicture().Height()};
  SetProgramLanguage(Language::Dutch);
  return size;
}

TEST(EnglishSoundWord, HasTheSizeOfTheDutchWord) {
  EXPECT_EQ(SizeIn(Language::English), SizeIn(Language::Dutch));
  EXPECT_EQ(SizeIn(Language::English), (Size{56, 9}));
}

TEST(EnglishSoundWord, ChapterFourDrawsItWhereTheDutchWordStands) {
  auto run = [](Language language) {
    return RunHeadless(
        [language] {
          SetProgramLanguage(language);
          Chapter04Brains();
        },
        "x snap x x 2 x");
  };
  RunResult en = run(Language::English), nl = run(Language::Dutch);
  ASSERT_TRUE(en.ok()) << Explain(en);
  ASSERT_TRUE(nl.ok()) << Explain(nl);
  const Snap& s = en.snaps.at(0);
  EXPECT_EQ(s.UsedRows(), nl.snaps.at(0).UsedRows());
  // P A A R P: the bowls of the P's and the A's bar on row 12.
  EXPECT_EQ(s.Text(12, 12, 56),
            "████████   ██████████   ██████████   ███████    ████████");
  EXPECT_EQ(s.Text(12, 16, 56),
            "██         ██      ██   ██      ██   ██    ██   ██      ");
  for (int row = 8; row <= 16; ++row) {
    EXPECT_EQ(s.Text(1, row, 11), std::string(11, ' ')) << row;
    EXPECT_EQ(s.Text(68, row, 13), std::string(13, ' ')) << row;
  }
}

}  // namespace
