// File access as the game expects it on DOS: names matched without
// regard to case inside the program's own directory.
#pragma once

#include <string>
#include <string_view>

namespace console {

// The running executable, symbolic links resolved; "" if unknown.
std::string SelfExePath();
// dir + name, using the directory entry that matches name without regard
// to case when no exact match exists.
std::string ResolveInDir(const std::string& dir, const std::string& name);
// DOS error number for an errno value (2, 5, 100, 101 ...).
int DosError(int err);
// The unhandled I/O error ending: "Runtime error NNN at <where>." and
// exit code NNN, after the terminal is restored.
[[noreturn]] void RuntimeError(int code, const char* where);
// open(2) as DOS does it: a file or directory whose owner write bit is
// clear is read-only for everyone, root included, and anything but a
// regular file is not there to open (EACCES). -1 and errno on failure.
int OpenDos(const std::string& path, int flags, int mode = 0644);
bool WritableDos(const std::string& path);
// Writes all of bytes to fd, short writes and interruptions retried: 0 or
// the errno of the failed write.
int WriteAll(int fd, std::string_view bytes);
// Creates a file of a new, unguessable name beside path (path + '.' and
// six random characters), exclusively and never through a link, with
// mode 0666 less the umask. Its fd, and its name in temp; -1 and errno.
int CreateBeside(const std::string& path, std::string& temp);
// Replace path with bytes atomically (temp file, fsync, rename, then the
// directory synced). A file replaced keeps its mode and group; a new one
// gets 0666 less the umask. Anything but a regular file under the name (a
// link among them) is refused with 5 and nothing is written. Returns 0 or
// a DOS error number; the old file survives any failure.
int WriteFileAtomic(const std::string& path, const std::string& bytes);
// The exclusive lock on the file open at fd, the one flock(1) takes, for
// an update no other program may interleave with. Waits kLockWaitMs at
// most for another program to let go; then false with errno EACCES, as
// DOS refused a file another program was using. On a file system
// without locks the update goes on unlocked.
constexpr long kLockWaitMs = 3000;
bool LockExclusive(int fd);
void Unlock(int fd);

}  // namespace console
