// The installed programs as one player meets them: run by check.sh for each
// test player, with SNORKADE_TEST_BIN the installed games directory,
// SNORKADE_TEST_DATA the shipped data directory and SNORKADE_TEST_SPEED
// the speed this player picks in setup (286 or 486).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/pty/captured.h"
#include "tests/pty/pty_session.h"

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Bin() { return Env("SNORKADE_TEST_BIN") + "/"; }

std::string PlayerDir() { return Env("HOME") + "/.local/share/snorkade/"; }

bool Picks286() { return Env("SNORKADE_TEST_SPEED") == "286"; }

// Setup's keys from the start to the save question: down to the speed
// menu, whose first entry is 286 and third 486, then Exit and Y.
std::vector<std::string> SetupKeys() {
  const std::string down = "\x1b[B";
  std::vector<std::string> keys = {down, down, "\r"};
  if (!Picks286()) keys.insert(keys.end(), {down, down});
  keys.insert(keys.end(), {"\r", down, "\r", "Y"});
  return keys;
}

// Presses each key apart, at a player's pace: a terminal sees no key
// releases, so an arrow that comes again faster than a PC's keyboard
// repeats counts as held, its repeats thinned.
void Press(PtySession& session, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    session.Send(key);
    session.ReadQuiet(120, 1000);
  }
}

std::string SavedBytes() {
  return Picks286() ? std::string("\x76\x8D\x97\x6E\x12\x03", 6)
                    : std::string("\x74\xAA\x82\x51\x49\x1D", 6);
}

class InstalledPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Env("SNORKADE_TEST_BIN").empty()) << "run by check.sh";
    unsetenv("XDG_DATA_HOME");
  }
};

// Setup's keys from the start to leaving without saving.
const std::vector<std::string> kLeaveSetupUnsaved = {"\x1b[B", "\x1b[B",
                                                     "\x1b[B", "\r", "N"};

TEST_F(InstalledPlay, FirstStartRunsSetupThenTheGameFromStartToEnd) {
  ASSERT_FALSE(fs::exists(PlayerDir())) << "a fresh player is needed";
  {
    // No settings yet: setup comes first. Left without saving, the game
    // says to run it, once, and has made the player's directory with the
    // shipped files.
    PtySession game(Bin() + "snorkade");
    ASSERT_TRUE(game.ReadUntil("Exit")) << game.output();
    Press(game, kLeaveSetupUnsaved);
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << game.output();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(game.AfterRestore().find("Voer eerst SETUP.EXE uit"),
              std::string::npos)
        << game.output();
  }
  EXPECT_FALSE(fs::exists(PlayerDir() + "snorkade.ini"));
  const std::string data = Env("SNORKADE_TEST_DATA") + "/";
  for (const char* name : {"Snorkade.doc", "SNORKADE.DAT"}) {
    EXPECT_EQ(ReadFile(PlayerDir() + name), ReadFile(data + name)) << name;
  }
  struct stat st;
  ASSERT_EQ(stat(PlayerDir().c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, getuid());

  {
    // Setup again, saved this time: the game follows in the same start.
    PtySession game(Bin() + "snorkade");
    ASSERT_TRUE(game.ReadUntil("Exit")) << game.output();
    Press(game, SetupKeys());
    ASSERT_TRUE(game.ReadUntil("Gepatenteerd")) << game.output();
    EXPECT_EQ(ReadFile(PlayerDir() + "snorkade.ini"), SavedBytes());
    game.Type(kOpeningToDeathKeys);
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << game.output();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(game.AfterRestore().find("!! Jij bent DOOD !!"),
              std::string::npos)
        << game.output();
  }
  EXPECT_FALSE(fs::exists(Bin() + "snorkade.ini"));

  // With settings the game starts at once; setup alone still runs.
  PtySession game(Bin() + "snorkade");
  ASSERT_TRUE(game.ReadUntil("Gepatenteerd")) << game.output();
  EXPECT_EQ(game.output().find("Exit"), std::string::npos) << game.output();
  game.Send("\x03");
  int status = game.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << game.output();
  EXPECT_EQ(WEXITSTATUS(status), 255);
  PtySession setup(Bin() + "snorkade-setup");
  ASSERT_TRUE(setup.ReadUntil("Exit")) << setup.output();
  Press(setup, SetupKeys());
  status = setup.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << setup.output();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(PlayerDir() + "snorkade.ini"), SavedBytes());
}

// Setup stopped or gone with its terminal ends the game's start as well.
TEST_F(InstalledPlay, ASetupStoppedFirstEndsTheStart) {
  const std::string xdg = Env("HOME") + "/stopped";
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  {
    PtySession game(Bin() + "snorkade");
    ASSERT_TRUE(game.ReadUntil("Exit")) << game.output();
    game.Send("\x03");
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << game.output();
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_EQ(game.output().find("Voer eerst"), std::string::npos);
  }
  {
    PtySession game(Bin() + "snorkade");
    ASSERT_TRUE(game.ReadUntil("Exit")) << game.output();
    game.Signal(SIGTERM);
    const int status = game.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << game.output();
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
  }
  {
    PtySession game(Bin() + "snorkade");
    ASSERT_TRUE(game.ReadUntil("Exit")) << game.output();
    game.CloseTerminal();
    const int status = game.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGHUP);
  }
  EXPECT_TRUE(fs::exists(xdg + "/snorkade/SNORKADE.DAT"));
  EXPECT_FALSE(fs::exists(xdg + "/snorkade/snorkade.ini"));
  unsetenv("XDG_DATA_HOME");
  fs::remove_all(xdg);
}

TEST_F(InstalledPlay, OptionsUseTheInstalledNames) {
  for (const char* name : {"snorkade", "snorkade-setup"}) {
    Captured version = RunCaptured({Bin() + name, "--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind(std::string(name) + " ", 0), 0u) << version.out;
    Captured bad = RunCaptured({Bin() + name, "--bogus"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err.rfind(std::string(name) + ": ", 0), 0u) << bad.err;
  }
}

TEST_F(InstalledPlay, AnUnusableDirectoryIsOneLineAndExitCodeOne) {
  // Read-only for its owner, which the programs respect even for root.
  const std::string locked = Env("HOME") + "/locked";
  fs::create_directories(locked + "/snorkade");
  chmod((locked + "/snorkade").c_str(), 0555);
  for (const std::string& xdg : {std::string("/dev/null/data"), locked}) {
    for (const char* name : {"snorkade", "snorkade-setup"}) {
      Captured r = RunCaptured({Bin() + name}, {"XDG_DATA_HOME=" + xdg});
      EXPECT_EQ(r.exitCode, 1) << name << " " << xdg;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
      EXPECT_NE(r.err.find(xdg), std::string::npos) << r.err;
    }
  }
  chmod((locked + "/snorkade").c_str(), 0755);
  fs::remove_all(locked);
}

}  // namespace
