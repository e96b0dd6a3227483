// A player's first start of the installed game: setup runs first on the
// same terminal, then the game. Stopped, continued and killed there.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/pty/pty_session.h"
#include "tests/temp_path.h"

namespace fs = std::filesystem;

namespace {

// The real programs installed under a temporary root, and a player's
// home without a directory of the game yet (HOME points there while the
// copy lives).
class InstalledCopy {
 public:
  InstalledCopy() {
    std::string pattern = TempPattern("snorkade-installed");
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern + "/";
    const std::string bin = root_ + "games/";
    const std::string data = bin + SNORKADE_DATA_FROM_BIN "/";
    fs::create_directories(data);
    fs::create_directories(root_ + "home");
    fs::copy_file(GAME_DIR "/snorkade", bin + "snorkade");
    fs::copy_file(GAME_DIR "/setup", bin + "snorkade-setup");
    for (const char* name :
         {"Snorkade.doc", "SNORKADE.DAT", "Snorkade-en.doc", "SNORKADE-EN.DAT"})
      fs::copy_file(std::string(GAME_DIR "/") + name, data + name);
    const char* home = std::getenv("HOME");
    if (home) oldHome_ = home;
    setenv("HOME", (root_ + "home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
  }
  ~InstalledCopy() {
    setenv("HOME", oldHome_.c_str(), 1);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string Game() const { return root_ + "games/snorkade"; }

 private:
  std::string root_, oldHome_;
};

// The children of pid, from /proc.
std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::vector<pid_t> children;
  DIR* proc = opendir("/proc");
  while (dirent* e = proc ? readdir(proc) : nullptr) {
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid: the name may hold anything but ends at ")".
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state;
    pid_t ppid = 0;
    if (rest >> state >> ppid && ppid == pid)
      children.push_back(std::atoi(e->d_name));
  }
  if (proc) closedir(proc);
  return children;
}

char StateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size()
             ? '?'
             : line[close + 2];
}

// Waits up to timeoutMs for pid's state to be (or not to be) stopped.
bool StoppedBecomes(pid_t pid, bool stopped, PtySession& s) {
  for (int i = 0; i < 250; ++i) {
    if ((StateOf(pid) == 'T') == stopped) return true;
    s.ReadQuiet(20, 20);
  }
  return false;
}

// Ctrl-Z in setup stops the game waiting for it too, so the shell gets
// its terminal back; fg goes on with both.
TEST(SetupFirstPty, CtrlZStopsSetupAndTheGameAndFgGoesOnWithBoth) {
  InstalledCopy installed;
  PtySession shell("/bin/bash", 25, 80, {"--norc", "--noprofile", "-i"});
  shell.Send("PS1='$ '; " + installed.Game() + "\r");
  ASSERT_TRUE(shell.ReadUntil("Options")) << shell.output();
  std::vector<pid_t> games = ChildrenOf(shell.pid());
  ASSERT_EQ(games.size(), 1u);
  std::vector<pid_t> setups = ChildrenOf(games[0]);
  ASSERT_EQ(setups.size(), 1u);
  size_t at = shell.output().size();
  shell.Send("\x1a");
  EXPECT_TRUE(shell.ReadUntil("Stopped", 5000, at))
      << "the shell never got its terminal back: " << shell.output();
  EXPECT_TRUE(StoppedBecomes(games[0], true, shell));
  EXPECT_TRUE(StoppedBecomes(setups[0], true, shell));
  at = shell.output().size();
  shell.Send("fg\r");
  EXPECT_TRUE(shell.ReadUntil("Options", 5000, at)) << "setup not redrawn";
  EXPECT_TRUE(StoppedBecomes(games[0], false, shell));
  EXPECT_TRUE(StoppedBecomes(setups[0], false, shell));
  kill(setups[0], SIGTERM);
  EXPECT_TRUE(shell.ReadUntil("Terminated", 5000, at)) << shell.output();
  shell.Send("exit\r");
  shell.Wait(3000);
}

// Setup killed outright cannot put the terminal back: the game does, and
// ends as setup did.
TEST(SetupFirstPty, SetupKilledLeavesTheTerminalRestoredAndTheGameEndsSo) {
  InstalledCopy installed;
  PtySession s(installed.Game());
  ASSERT_TRUE(s.ReadUntil("Options")) << s.output();
  std::vector<pid_t> setups = ChildrenOf(s.pid());
  ASSERT_EQ(setups.size(), 1u);
  const bool pasteBrackets =
      s.output().find("\x1b[?2004h") != std::string::npos;
  size_t at = s.output().size();
  kill(setups[0], SIGKILL);
  int status = s.Wait(3000);
  ASSERT_NE(status, -1) << "the game did not end with setup";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  std::string after = s.output().substr(at);
  EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos)
      << "alternate screen not left";
  EXPECT_NE(after.find("\x1b[?25h"), std::string::npos) << "cursor hidden";
  if (pasteBrackets) {
    EXPECT_NE(after.find("\x1b[?2004l"), std::string::npos)
        << "bracketed paste left on";
  }
  EXPECT_TRUE(s.LineModeAndEcho());
}

}  // namespace
