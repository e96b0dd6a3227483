/*
 * Plays a copy of the game in a pseudo-terminal, as a player at a keyboard would. GameCopy makes a
 * temporary directory with the program and its files, and removes it at the end. PtySession starts
 * a program on a new terminal and gathers all it writes in one growing text, which the waits and
 * the checks on escape sequences search. Output is read only while one of the reading, typing or
 * waiting calls runs, so a test has to keep calling them.
 */
#include "tests/pty/pty_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/temp_path.h"

namespace fs = std::filesystem;

namespace {

// The monotonic clock, so that setting the system's time cannot stretch or cut a timeout.
long long NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

}  // namespace

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Binary, so "\r\n" is compared as stored. A file that cannot be opened reads as empty.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

GameCopy::GameCopy(const std::vector<std::string>& files) {
  std::string pattern = TempPattern("snorkade-pty");
  // mkdtemp writes the name it made into pattern itself.
  if (!mkdtemp(pattern.data())) std::abort();
  dir_ = pattern + "/";
  fs::copy_file(GAME_DIR "/snorkade", dir_ + "snorkade");
  for (const auto& f : files) {
    if (f == "snorkade.ini") {
      WriteFile(dir_ + f, std::string("\x71\xE2\x58\x17\xB7\x51", 6));
    } else if (f == "SNORKADE.DAT") {
      WriteFile(dir_ + f, "Een grap.\r\n#\r\n");
    } else {
      WriteFile(dir_ + f, "x\r\n");
    }
  }
}

std::string GameCopy::AddProgram(const std::string& from,
                                 const std::string& name) {
  std::error_code ec;
  // copy_file refuses a target that exists, so an earlier program of that name goes first.
  fs::remove(dir_ + name, ec);
  fs::copy_file(from, dir_ + name);
  return dir_ + name;
}

GameCopy::~GameCopy() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

PtySession::PtySession(const std::string& program, int rows, int cols,
                       const std::vector<std::string>& args) {
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  winsize ws{};
  ws.ws_row = rows;
  ws.ws_col = cols;
  // The size is set before the program starts, so it is right from its first look.
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ == 0) {
    setenv("TERM", "xterm-256color", 1);
    unsetenv("ESCDELAY");
    execv(program.c_str(), argv.data());
    _exit(127);
  }
}

PtySession::~PtySession() {
  // Wait sets pid_ to -1 once the program is reaped, so no signal goes to a number that may belong
  // to another process by now.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

bool PtySession::ReadSome(int timeoutMs) {
  if (master_ < 0) return false;
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) <= 0) return false;
  char buf[4096];
  ssize_t n = read(master_, buf, sizeof buf);
  if (n <= 0) return false;  // EIO once the program's side is closed
  out_.append(buf, n);
  return true;
}

// Searches from offset from in all that was gathered, so a text shown earlier matches at once.
bool PtySession::ReadUntil(const std::string& text, int timeoutMs,
                           size_t from) {
  long long end = NowMs() + timeoutMs;
  while (out_.find(text, from) == std::string::npos) {
    long long left = end - NowMs();
    if (left <= 0) return false;
    if (!ReadSome(static_cast<int>(left))) usleep(10000);  // side closed
  }
  return true;
}

void PtySession::ReadQuiet(int quietMs, int timeoutMs) {
  long long end = NowMs() + timeoutMs;
  while (NowMs() < end && ReadSome(quietMs)) {
  }
}

void PtySession::Send(const std::string& bytes) {
  ssize_t r = write(master_, bytes.data(), bytes.size());
  (void)r;
}

// The gap after each key is spent reading, or a program with much to draw could block on a full
// terminal and miss the keys.
void PtySession::Type(const std::string& keys, int gapMs) {
  for (char c : keys) {
    Send(std::string(1, c));
    long long next = NowMs() + gapMs;
    for (long long left = gapMs; left > 0; left = next - NowMs()) {
      if (!ReadSome(static_cast<int>(left))) usleep(1000);
    }
  }
}

void PtySession::Resize(int rows, int cols) {
  winsize ws{};
  ws.ws_row = rows;
  ws.ws_col = cols;
  ioctl(master_, TIOCSWINSZ, &ws);  // the kernel sends SIGWINCH
}

void PtySession::Signal(int sig) { kill(pid_, sig); }

void PtySession::CloseTerminal() {
  close(master_);
  master_ = -1;
}

// Returns the raw waitpid status, or -1 when time is up; the program then still runs and is left
// to the destructor. It reads on meanwhile, since a program blocked on output would not end.
int PtySession::Wait(int timeoutMs) {
  long long end = NowMs() + timeoutMs;
  for (;;) {
    ReadSome(20);
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      pid_ = -1;
      // What was written just before the end may still be in the terminal.
      while (ReadSome(50)) {
      }
      return status;
    }
    if (NowMs() >= end) return -1;
  }
}

bool PtySession::LineModeAndEcho() const {
  termios t;
  if (master_ < 0 || tcgetattr(master_, &t) != 0) return false;
  return (t.c_lflag & ICANON) && (t.c_lflag & ECHO) && (t.c_lflag & ISIG);
}

std::string PtySession::AfterRestore() const {
  size_t at = out_.rfind("\x1b[?1049l");
  return at == std::string::npos ? "" : out_.substr(at);
}

// Alternate screen left, cursor shown, modes back: the shell's terminal.
void ExpectRestored(const PtySession& s) {
  std::string after = s.AfterRestore();
  EXPECT_FALSE(after.empty()) << "alternate screen never left";
  size_t enter = s.output().rfind("\x1b[?1049h");
  EXPECT_NE(enter, std::string::npos) << "alternate screen never entered";
  // The last hiding counts: a cursor shown earlier and hidden again fails.
  size_t hidden = s.output().rfind("\x1b[?25l");
  if (hidden != std::string::npos) {
    EXPECT_NE(s.output().find("\x1b[?25h", hidden), std::string::npos)
        << "cursor left hidden";
  }
  // The underline cursor while playing, the player's own shape after.
  size_t underline = s.output().rfind("\x1b[4 q");
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_NE(underline, std::string::npos) << "no underline cursor";
  EXPECT_NE(s.output().find("\x1b[0 q", underline), std::string::npos)
      << "cursor shape not reset to the terminal's default";
  EXPECT_TRUE(s.LineModeAndEcho());
}

void ExpectKeyEndsNormally(PtySession& s, const std::string& key) {
  s.Send(key);
  int status = s.Wait();
  // Wait's -1 on a timeout does not count as exited either, so a program that hangs fails here
  // too.
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
