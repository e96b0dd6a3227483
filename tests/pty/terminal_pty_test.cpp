// The real game in a pseudo-terminal: the terminal is taken over and put
// back on every way out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/pty/captured.h"
#include "tests/pty/pty_session.h"

namespace {

// Snorkade.doc is left out on purpose: the game then stops at its missing-files screen and waits
// for a key, a steady state that a test can act on without playing.
const std::vector<std::string> kWithoutDoc = {"snorkade.ini", "SNORKADE.DAT",
                                              "setup"};

TEST(TerminalPty, MissingFileScreenThenAKeyEndsNormally) {
  GameCopy game(kWithoutDoc);
  PtySession s(game.Program());
  ASSERT_TRUE(s.started());
  ASSERT_TRUE(s.ReadUntil("missen")) << s.output();
  // This has to be asked before the key is sent, since the modes are put back once the game ends.
  EXPECT_FALSE(s.LineModeAndEcho()) << "raw mode while the game runs";
  ExpectKeyEndsNormally(s);
  ExpectRestored(s);
  // The last screen stays readable on the main screen.
  EXPECT_NE(s.AfterRestore().find(
                "De volgende bestanden missen : Snorkade.doc\r\n\r\n"
                "Het programma heeft deze bestanden nodig\r\n"),
            std::string::npos)
      << s.AfterRestore();
}

// No key is sent here: without snorkade.ini the game must print its message and end by itself.
TEST(TerminalPty, MessageWithoutSettingsStaysAfterTheEnd) {
  GameCopy game({"Snorkade.doc", "SNORKADE.DAT", "setup"});
  PtySession s(game.Program());
  int status = s.Wait();
  // A timeout's -1 does not count as a normal exit either, so this one check catches a hang as
  // well as a death by signal.
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectRestored(s);
  EXPECT_NE(s.AfterRestore().find("Voer eerst SETUP.EXE uit"),
            std::string::npos)
      << s.AfterRestore();
}

// Esc is also the first byte of what arrow keys send, so the game must accept it as a key when
// nothing follows.
TEST(TerminalPty, LoneEscIsAKey) {
  GameCopy game(kWithoutDoc);
  PtySession s(game.Program());
  ASSERT_TRUE(s.ReadUntil("missen")) << s.output();
  ExpectKeyEndsNormally(s, "\x1b");
}

TEST(TerminalPty, CtrlCIsCtrlBreak) {
  GameCopy game(kWithoutDoc);
  PtySession s(game.Program());
  ASSERT_TRUE(s.ReadUntil("missen")) << s.output();
  s.Send("\x03");
  int status = s.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  // The same code as for SIGINT in the next test: a typed break is an ordinary exit with 255, not
  // a death by signal.
  EXPECT_EQ(WEXITSTATUS(status), 255);
  ExpectRestored(s);
  EXPECT_NE(s.AfterRestore().find("^C"), std::string::npos) << s.output();
}

// SIGINT must give exit code 255, while SIGTERM, SIGHUP and SIGQUIT must be what kills the
// process, so that its parent sees the true cause. Each case needs a new game because the signal
// ends it.
TEST(TerminalPty, SignalsRestoreTheTerminal) {
  struct Case {
    int sig;
    bool diesBySignal;  // a sanitizer build may report a crash and exit
  } cases[] = {{SIGINT, false}, {SIGTERM, true},  {SIGHUP, true},
               {SIGQUIT, true}, {SIGSEGV, false}, {SIGABRT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.sig));
    GameCopy game(kWithoutDoc);
    PtySession s(game.Program());
    ASSERT_TRUE(s.ReadUntil("missen")) << s.output();
    s.Signal(c.sig);
    int status = s.Wait();
    // This must come first: -1 is no normal exit, so the check against exit code 0 below would
    // pass for a game that hangs.
    ASSERT_NE(status, -1) << "still running";
    if (c.sig == SIGINT) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 255) << status;
    }
    if (c.diesBySignal) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig) << status;
    }
    // For SIGSEGV and SIGABRT this is the only demand on the status: they may end the game in any
    // way except as a success.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ExpectRestored(s);
  }
}

TEST(TerminalPty, EndsAtOnceWhenTheTerminalGoesAway) {
  GameCopy game(kWithoutDoc);
  PtySession s(game.Program());
  ASSERT_TRUE(s.ReadUntil("missen")) << s.output();
  s.CloseTerminal();
  // Only the end itself is checked, not the status or the restored modes, as there is no terminal
  // left to restore.
  EXPECT_NE(s.Wait(3000), -1) << "still running without a terminal";
}

TEST(TerminalPty, SmallTerminalShowsANoticeUntilItGrows) {
  GameCopy game(kWithoutDoc);
  PtySession s(game.Program(), 20, 60);
  ASSERT_TRUE(s.ReadUntil("80 x 25")) << s.output();
  EXPECT_EQ(s.output().find("missen"), std::string::npos);
  s.Resize(30, 100);
  // The search starts at byte 0, which is sound only because the check above found no "missen"
  // before the resize.
  ASSERT_TRUE(s.ReadUntil("missen")) << s.output();
  ExpectKeyEndsNormally(s);
}

TEST(TerminalPty, SuspendAndResumeRedraw) {
  GameCopy game(kWithoutDoc);
  PtySession s(game.Program());
  ASSERT_TRUE(s.ReadUntil("missen")) << s.output();
  s.Signal(SIGTSTP);
  // Not a job-control shell: the stop is skipped or we continue it.
  usleep(200000);
  s.Signal(SIGCONT);
  s.ReadQuiet(200);
  EXPECT_FALSE(s.LineModeAndEcho()) << "raw mode again after resume";
  // The last switch to the alternate screen is the one that counts: text found before it would
  // belong to the first drawing.
  size_t resumed = s.output().rfind("\x1b[?1049h");
  ASSERT_NE(resumed, std::string::npos);
  EXPECT_NE(s.output().find("missen", resumed), std::string::npos)
      << "screen not redrawn";
  // Ctrl-Z does the same from the keyboard.
  size_t before = s.output().size();
  // The test sends no SIGCONT this time; the new switch to the alternate screen must appear after
  // the output size noted above.
  s.Send("\x1a");
  ASSERT_TRUE(s.ReadUntil("\x1b[?1049h", 5000, before)) << s.output();
  EXPECT_TRUE(s.ReadUntil("missen", 5000, s.output().rfind("\x1b[?1049h")))
      << "screen not redrawn";
  ExpectKeyEndsNormally(s);
}

TEST(TerminalPty, WithoutATerminalOneLineOnStandardError) {
  GameCopy game(kWithoutDoc);
  Captured run = RunCaptured({game.Program()}, {"DISPLAY", "WAYLAND_DISPLAY"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  ASSERT_FALSE(run.err.empty());
  // The first line feed must also be the last byte, which means exactly one line. For empty output
  // both sides would be npos and compare equal, hence the assert above.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

}  // namespace
