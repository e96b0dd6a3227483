// The joke file while the real program waits at the joke prompt: replaced
// meanwhile, kept locked by another program, filled from a long paste.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "tests/pty/pty_session.h"

namespace {

// The joke goes to the file that is there once it is typed, not to the
// one that was there when the prompt came: a backup put back with mv, or
// the file deleted and copied anew, while the player types.
TEST(FilesPty, AJokeGoesToTheFileAsItIsOnceTyped) {
  struct Case {
    const char* what;
    void (*replace)(const std::string& dir);
  } cases[] = {
      {"mv backup SNORKADE.DAT",
       [](const std::string& dir) {
         WriteFile(dir + "backup", "Uit de backup.\r\n#\r\n");
         ASSERT_EQ(
             rename((dir + "backup").c_str(), (dir + "SNORKADE.DAT").c_str()),
             0);
       }},
      {"deleted and copied anew",
       [](const std::string& dir) {
         ASSERT_EQ(unlink((dir + "SNORKADE.DAT").c_str()), 0);
         WriteFile(dir + "SNORKADE.DAT", "Uit de backup.\r\n#\r\n");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameCopy game;
    PtySession s(game.AddProgram(ADD_JOKE_DRIVER, "add_joke"));
    ASSERT_TRUE(s.ReadUntil("Gebruik verder in je text geen hekje."))
        << s.output();
    s.Type("Eerste regel\r");
    ASSERT_TRUE(s.ReadUntil("Eerste regel")) << s.output();
    c.replace(game.Dir());
    s.Type("Mop#\r");
    ASSERT_TRUE(s.ReadUntil("Ha ha ha")) << s.output();
    ExpectKeyEndsNormally(s);
    EXPECT_EQ(ReadFile(game.Dir() + "SNORKADE.DAT"),
              "Uit de backup.\r\n#\r\nEerste regel\r\nMop#\r\n");
  }
}

// Ctrl-C while the game waits for a joke file another program keeps
// locked ends it at once, as Ctrl-C does everywhere, with the file as it
// was.
TEST(FilesPty, CtrlCEndsTheWaitForALockedJokeFileAtOnce) {
  GameCopy game;
  PtySession s(game.AddProgram(ADD_JOKE_DRIVER, "add_joke"));
  ASSERT_TRUE(s.ReadUntil("Gebruik verder in je text geen hekje."))
      << s.output();
  const std::string file = game.Dir() + "SNORKADE.DAT";
  const std::string before = ReadFile(file);
  int holder = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  s.Type("Mop#\r");
  usleep(300 * 1000);  // waiting for the lock by now
  auto start = std::chrono::steady_clock::now();
  s.Send("\x03");
  int status = s.Wait(2000);
  auto took = std::chrono::steady_clock::now() - start;
  close(holder);
  ASSERT_NE(status, -1) << "Ctrl-C ignored during the wait";
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 255);
  EXPECT_LT(took, std::chrono::milliseconds(1000));
  EXPECT_EQ(ReadFile(file), before);
  ExpectRestored(s);
}

// A joke pasted whole with its Enter typed right behind it, in one write:
// the paste is no typing, so it leaves the Enter room in the 15-key
// buffer.
TEST(FilesPty, AKeyTypedRightAfterALongPasteIsKept) {
  GameCopy game;
  PtySession s(game.AddProgram(ADD_JOKE_DRIVER, "add_joke"));
  ASSERT_TRUE(s.ReadUntil("Gebruik verder in je text geen hekje."))
      << s.output();
  std::string pasted, stored;
  for (int i = 0; i < 40; ++i) {
    std::string line = "Regel " + std::to_string(i) + " van een lange mop";
    if (i == 39) line += "#";
    pasted += line + (i < 39 ? "\r" : "");
    stored += line + "\r\n";
  }
  s.Send("\x1b[200~" + pasted + "\x1b[201~\r");
  ASSERT_TRUE(s.ReadUntil("Ha ha ha", 5000)) << "the Enter was dropped";
  ExpectKeyEndsNormally(s);
  EXPECT_EQ(ReadFile(game.Dir() + "SNORKADE.DAT"),
            "Een grap.\r\n#\r\n" + stored);
}

}  // namespace
