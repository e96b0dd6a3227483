/*
 * Plays one part of the game in Dutch and in English on the same key script and compares the two
 * recordings. PlayBoth gives each run a game directory of its own, so neither sees files the other
 * wrote. ExpectSameLayout first asserts that both runs succeeded with equally many snaps, then
 * walks them in pairs, with SameAttributes for the colours.
 */
#include "tests/english/editions.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/language.h"

using namespace console;

Editions PlayBoth(const std::function<void()>& part, const std::string& script,
                  const std::function<void(const GameDir&)>& prepare) {
  auto in = [&part](Language language) {
    return Returning([part, language] {
      SetProgramLanguage(language);
      part();
    });
  };
  GameDir nl, en;
  if (prepare) {
    prepare(nl);
    prepare(en);
  }
  return {RunHeadless(in(Language::Dutch), script, nl),
          RunHeadless(in(Language::English), script, en)};
}

bool SameAttributes(const Snap& a, const Snap& b) {
  // A cell is a character byte followed by its attribute, so the odd offsets visit the colours and
  // skip the letters, which may differ.
  for (int i = 1; i < kScreenBytes; i += 2)
    if (a.cells[i] != b.cells[i]) return false;
  return true;
}

void ExpectSameLayout(const Editions& e, Colours colours) {
  ASSERT_TRUE(e.dutch.ok()) << Explain(e.dutch);
  ASSERT_TRUE(e.english.ok()) << Explain(e.english);
  EXPECT_EQ(e.english.exitCode, e.dutch.exitCode);
  EXPECT_EQ(e.english.endTimeMs, e.dutch.endTimeMs);
  ASSERT_EQ(e.english.snaps.size(), e.dutch.snaps.size());
  for (size_t i = 0; i < e.dutch.snaps.size(); ++i) {
    SCOPED_TRACE("snapshot " + std::to_string(i));
    const Snap& nl = e.dutch.snaps[i];
    const Snap& en = e.english.snaps[i];
    EXPECT_EQ(en.UsedRows(), nl.UsedRows()) << en.Dump();
    EXPECT_EQ(en.timeMs, nl.timeMs);
    EXPECT_EQ(en.cursorVisible, nl.cursorVisible);
    EXPECT_EQ(en.cursorRow, nl.cursorRow);
    if (colours == Colours::Compared) {
      EXPECT_TRUE(SameAttributes(en, nl)) << en.Dump();
    }
  }
}
