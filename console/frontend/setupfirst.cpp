#include "console/frontend/setupfirst.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "console/terminal/terminal.h"

extern char** environ;

namespace console {

namespace {

volatile sig_atomic_t gSetupPid = 0;

// Whoever ends the game (a hang-up, a SIGTERM) ends setup with it.
void PassOn(int sig) {
  if (gSetupPid > 0) kill(gSetupPid, sig);
}

// Waits for setup to end. Setup stopped (Ctrl-Z) stops the game too, so
// that the shell gets its terminal back; continued, both go on.
void WaitForSetup(pid_t pid, int& status) {
  for (;;) {
    if (waitpid(pid, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      status = 0;
      return;
    }
    if (!WIFSTOPPED(status)) return;
    raise(WSTOPSIG(status) == SIGSTOP ? SIGSTOP : SIGTSTP);
    kill(pid, SIGCONT);
  }
}

}  // namespace

void RunSetupFirst(const std::string& setup,
                   const std::vector<const char*>& options, bool terminal) {
  // As system() does: the terminal's Ctrl-C is setup's to handle.
  struct sigaction ignore = {}, passOn = {};
  struct sigaction oldInt, oldQuit, oldTerm, oldHup;
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  passOn.sa_handler = PassOn;
  sigemptyset(&passOn.sa_mask);
  sigset_t ends, oldMask;
  sigemptyset(&ends);
  sigaddset(&ends, SIGTERM);
  sigaddset(&ends, SIGHUP);
  sigprocmask(SIG_BLOCK, &ends, &oldMask);
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  sigaction(SIGTERM, &passOn, &oldTerm);
  sigaction(SIGHUP, &passOn, &oldHup);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, sig);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::vector<char*> argv{const_cast<char*>(setup.c_str())};
  for (const char* option : options) argv.push_back(const_cast<char*>(option));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  termios modes;
  const bool onTerminal =
      terminal && isatty(STDOUT_FILENO) && tcgetattr(STDIN_FILENO, &modes) == 0;
  bool ran = posix_spawn(&pid, setup.c_str(), nullptr, &attr, argv.data(),
                         environ) == 0;
  posix_spawnattr_destroy(&attr);
  if (ran) {
    gSetupPid = pid;
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    WaitForSetup(pid, status);
    sigprocmask(SIG_BLOCK, &ends, nullptr);
    gSetupPid = 0;
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  sigaction(SIGTERM, &oldTerm, nullptr);
  sigaction(SIGHUP, &oldHup, nullptr);
  sigprocmask(SIG_SETMASK, &oldMask, nullptr);

  if (!ran || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) return;
  std::fflush(stdout);
  if (WIFSIGNALED(status)) {
    int sig = WTERMSIG(status);
    // Killed, setup may have left the terminal as it had it.
    if (onTerminal) PutTerminalBack(modes);
    signal(sig, SIG_DFL);
    raise(sig);
    _exit(128 + sig);
  }
  EndProgram(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

}  // namespace console
