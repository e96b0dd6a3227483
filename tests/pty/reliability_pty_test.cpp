// Breaks and stop signals during long output, odd files under the game's
// file names and a busy setup program, with the real programs in a
// pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/pty/pty_session.h"

namespace {

const std::vector<std::string> kWithoutJokes = {"snorkade.ini", "Snorkade.doc",
                                                "setup"};

// A joke file of a gigabyte without a single '#': ShowJokes writes blanks
// for far longer than any test waits. Sparse, so it costs no disk.
std::string ShowJokesForever(GameCopy& game) {
  int fd = open((game.Dir() + "SNORKADE.DAT").c_str(),
                O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(ftruncate(fd, 1LL << 30), 0);
  close(fd);
  return game.AddProgram(SHOW_JOKES_DRIVER, "show_jokes");
}

TEST(ReliabilityPty, BreakAndStopSignalsEndLongOutput) {
  struct Case {
    const char* what;
    int sig;       // 0: Ctrl-C typed
    int exitCode;  // for a break
    int killedBy;  // for a stop signal
  } cases[] = {{"Ctrl-C typed", 0, 255, 0},
               {"SIGINT", SIGINT, 255, 0},
               {"SIGTERM", SIGTERM, 0, SIGTERM},
               {"SIGHUP", SIGHUP, 0, SIGHUP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameCopy game(kWithoutJokes);
    PtySession s(ShowJokesForever(game));
    ASSERT_TRUE(s.ReadUntil("\x1b[?1049h")) << s.output();
    usleep(300000);  // well into the output
    if (c.sig == 0) {
      s.Send("\x03");
    } else {
      s.Signal(c.sig);
    }
    // Once: a second signal would end it anyway.
    int status = s.Wait(3000);
    ASSERT_NE(status, -1) << "still writing after the first " << c.what;
    if (c.killedBy) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.killedBy)
          << status;
    } else {
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
      // "^C" wherever the cursor was; at the right edge it wraps.
      std::string after = s.AfterRestore();
      std::erase_if(
          after, [](char ch) { return ch == ' ' || ch == '\r' || ch == '\n'; });
      EXPECT_NE(after.find("^C"), std::string::npos) << s.output();
    }
    ExpectRestored(s);
  }
}

TEST(ReliabilityPty, JokeFileThatIsNoRegularFileIsMissing) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
  } cases[] = {
      {"link to /dev/zero",
       [](const std::string& p) {
         ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0);
       }},
      {"FIFO",
       [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"link to a FIFO",
       [](const std::string& p) {
         ASSERT_EQ(mkfifo((p + ".fifo").c_str(), 0644), 0);
         ASSERT_EQ(symlink((p + ".fifo").c_str(), p.c_str()), 0);
       }},
      {"directory",
       [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameCopy game(kWithoutJokes);
    c.make(game.Dir() + "SNORKADE.DAT");
    PtySession s(game.Program());
    ASSERT_TRUE(s.ReadUntil("De volgende bestanden missen : Snorkade.dat"))
        << "blocked or let through: " << s.output();
    ExpectKeyEndsNormally(s);
  }
}

TEST(ReliabilityPty, JokeWallTreatsAnOddFileAsNotFound) {
  GameCopy game(kWithoutJokes);
  std::string driver = game.AddProgram(SHOW_JOKES_DRIVER, "show_jokes");
  ASSERT_EQ(symlink("/dev/zero", (game.Dir() + "SNORKADE.DAT").c_str()), 0);
  PtySession s(driver);
  ASSERT_TRUE(s.ReadUntil("! SNORKADE.DAT not found !")) << s.output();
  ExpectKeyEndsNormally(s);
}

TEST(ReliabilityPty, SetupRunningElsewhereCountsAsPresent) {
  GameCopy game({"snorkade.ini", "Snorkade.doc", "SNORKADE.DAT"});
  std::string setup = game.AddProgram(GAME_DIR "/setup", "setup");
  PtySession busy(setup);
  ASSERT_TRUE(busy.ReadUntil("Options")) << busy.output();
  PtySession s(game.Program());
  ASSERT_TRUE(s.ReadUntil("Gepatenteerd")) << s.output();
  EXPECT_EQ(s.output().find("missen"), std::string::npos);
}

}  // namespace
