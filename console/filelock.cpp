#include <sys/file.h>
#include <time.h>

#include <cerrno>

#include "console/backend.h"
#include "console/files.h"
#include "console/monotonic.h"

namespace console {

// The wait runs on the real clock, not the console's: the holder is
// another program, whose time passes for real (in tests too).
bool LockExclusive(int fd) {
  long long until = MonotonicNs() / 1000000 + kLockWaitMs;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;  // no locks here: as before
    if (MonotonicNs() / 1000000 >= until) {
      errno = EACCES;
      return false;
    }
    // Ctrl-C, a hang-up or SIGTERM meanwhile still ends the program at
    // once; keys typed meanwhile stay queued.
    if (ConsoleBackend()) KeyReady();
    timespec pause{0, 10 * 1000000};
    nanosleep(&pause, nullptr);
  }
}

void Unlock(int fd) { flock(fd, LOCK_UN); }

}  // namespace console
