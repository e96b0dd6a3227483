#include "console/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "console/backend.h"

namespace console {

std::string SelfExePath() {
  std::string buf(256, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < buf.size()) {
      buf.resize(n);
      return buf;
    }
    buf.resize(buf.size() * 2);
  }
}

std::string ResolveInDir(const std::string& dir, const std::string& name) {
  std::string exact = dir + name;
  if (access(exact.c_str(), F_OK) == 0) return exact;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return exact;
  std::string found = exact;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      found = dir + e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

int DosError(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return 2;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 101;
    default:
      return 5;  // access denied covers the rest (read-only, locked, ...)
  }
}

void RuntimeError(int code, const char* where) {
  std::string number = std::to_string(code);
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  ConsoleSilence();
  EndWith({code, ExitKind::RuntimeError,
           "Runtime error " + number + " at " + where + "."});
}

bool WritableDos(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  if ((st.st_mode & S_IWUSR) == 0) {
    errno = EACCES;
    return false;
  }
  return access(path.c_str(), W_OK) == 0;
}

int OpenDos(const std::string& path, int flags, int mode) {
  if ((flags & O_ACCMODE) != O_RDONLY) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
      if (!WritableDos(path)) {
        if (errno != ETXTBSY) errno = EACCES;  // busy: a program that runs
        return -1;
      }
    } else if (flags & O_CREAT) {
      size_t slash = path.rfind('/');
      std::string dir =
          slash == std::string::npos ? "." : path.substr(0, slash);
      if (!WritableDos(dir)) {
        errno = EACCES;
        return -1;
      }
    }
  }
  // Only a regular file opens: a device, a pipe or a directory under a
  // file's name never did on DOS, and opening one must not wait.
  int fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  if ((flags & O_NONBLOCK) == 0)
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

namespace {

// Makes a rename in path's directory survive a power cut. The new file is
// in place whatever this says, so a directory that cannot be synced (some
// file systems refuse) does not fail the save.
void SyncDirOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string dir =
      slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (fsync(fd) != 0) {
    // See above.
  }
  close(fd);
}

constexpr char kNameChars[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// A file another player shares keeps its group and mode when it is
// replaced; its owner too where the system lets us (root). Best effort:
// the new contents matter more.
void KeepOwnerAndMode(int fd, const struct stat& old) {
  struct stat now;
  if (fstat(fd, &now) == 0 &&
      (now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      fchown(fd, old.st_uid, old.st_gid) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Not in the old group: the file is ours alone, as any new one.
  }
  if (fchmod(fd, old.st_mode & 0777) != 0) {
    // See above.
  }
}

}  // namespace

int WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}

int CreateBeside(const std::string& path, std::string& temp) {
  for (int tries = 0; tries < 100; ++tries) {
    unsigned char noise[6];
    if (getentropy(noise, sizeof noise) != 0) return -1;
    temp = path + ".";
    for (unsigned char c : noise)
      temp += kNameChars[c % (sizeof kNameChars - 1)];
    // Exclusive and never through a link: a name planted by someone else
    // only costs another try.
    int fd = OpenDos(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

int WriteFileAtomic(const std::string& path, const std::string& bytes) {
  struct stat old;
  bool replacing = lstat(path.c_str(), &old) == 0;
  if (!replacing && errno != ENOENT) return DosError(errno);
  // Only a regular file is replaced, and a read-only one stays: DOS
  // refused both. A link is not followed, so nothing is written elsewhere.
  if (replacing && (!S_ISREG(old.st_mode) || !WritableDos(path))) return 5;
  std::string temp;
  int fd = CreateBeside(path, temp);
  if (fd < 0) return DosError(errno);
  int failed = WriteAll(fd, bytes);
  if (!failed && replacing) KeepOwnerAndMode(fd, old);
  if (!failed && fsync(fd) != 0) failed = errno;
  if (close(fd) != 0 && !failed) failed = errno;
  if (!failed && rename(temp.c_str(), path.c_str()) != 0) failed = errno;
  if (failed) {
    unlink(temp.c_str());
    return DosError(failed);
  }
  SyncDirOf(path);
  return 0;
}

}  // namespace console
