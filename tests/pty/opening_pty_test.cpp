// The real game in a pseudo-terminal, played from the start-up check
// through the opening chapter to the death screen of the next one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/pty/pty_session.h"

namespace {

TEST(GamePty, OpeningPlaysThroughAndTheTerminalIsRestored) {
  GameCopy game;
  PtySession s(game.Program());
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(s.ReadUntil("Gepatenteerd")) << s.output();
  s.Type(kOpeningToDeathKeys);
  const int status = s.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status << s.output();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(s.LineModeAndEcho());
  const std::string after = s.AfterRestore();
  EXPECT_NE(after.find("!! Jij bent DOOD !!"), std::string::npos) << after;
  size_t hidden = s.output().rfind("\x1b[?25l");
  if (hidden != std::string::npos) {
    EXPECT_NE(s.output().find("\x1b[?25h", hidden), std::string::npos)
        << "cursor left hidden";
  }
}

// The English edition as a player starts it: --lang en, its own files.
TEST(GamePty, TheEnglishEditionPlaysItsOpeningToTheDeathScreen) {
  GameCopy game(
      {"snorkade.ini", "Snorkade-en.doc", "SNORKADE-EN.DAT", "setup"});
  PtySession s(game.Program(), 25, 80, {"--lang", "en"});
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(s.ReadUntil("Patented")) << s.output();
  s.Type(
      "xx"
      "abcdef\r"
      "abcdef\r"
      "x"
      "take willy\r"
      "take tape\r"
      "stick willy\r"
      "2"
      "ab"
      "c");
  const int status = s.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status << s.output();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string after = s.AfterRestore();
  EXPECT_NE(after.find("!! You are DEAD !!"), std::string::npos) << after;
  EXPECT_EQ(s.output().find("Gepatenteerd"), std::string::npos);
}

}  // namespace
