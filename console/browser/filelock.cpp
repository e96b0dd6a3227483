// The page's lock: one tab at a time writes the player's files, and the
// holder first gets the stored copy of the file.
#include <cerrno>

#include "console/browser/library.h"
#include "console/files.h"

namespace console {

bool LockExclusive(int fd) {
  if (snk_lock_file(fd)) return true;
  errno = EACCES;
  return false;
}

void Unlock(int) { snk_unlock_file(); }

}  // namespace console
