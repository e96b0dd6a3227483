#include "game/jokes/jokes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "console/files.h"
#include "console/gamedir.h"
#include "console/language.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

namespace {

constexpr char kJokeEnd = '#';
constexpr char kTextEnd = 26;  // Ctrl-Z
constexpr long kTrimWindow = 128;

std::string JokeFilePath() {
  return ResolveInDir(ProgramDir(), EditionJokeName());
}

[[noreturn]] void Fail(const char* where) {
  RuntimeError(DosError(errno), where);
}

// Where the append starts: the first Ctrl-Z among the last 128 bytes cuts
// the file, otherwise its end.
off_t AppendOffset(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) Fail("AddJoke");
  off_t size = st.st_size;
  off_t from = size > kTrimWindow ? size - kTrimWindow : 0;
  std::string tail(static_cast<size_t>(size - from), '\0');
  size_t got = 0;
  while (got < tail.size()) {
    ssize_t n = pread(fd, tail.data() + got, tail.size() - got, from + got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("AddJoke");
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  size_t cut = tail.find(kTextEnd);
  if (cut == std::string::npos || cut >= got) return size;
  return from + static_cast<off_t>(cut);
}

// A game adding a joke first notes where the joke starts and where it
// ends, beside the file; the note goes once the joke is whole. A game
// killed in between leaves the note, and the next game to take the lock
// cuts the half joke off, so the file holds the jokes before it, whole.
struct AppendNote {
  unsigned long long dev = 0, ino = 0;
  long long at = 0, end = 0;
};

std::string NotePath(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t base = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, base) + "." + path.substr(base) + ".append";
}

// One of the note's numbers at p, followed by after; p then past both.
// (Read and written without scanf and printf, whose floating point the
// page would carry along.)
template <typename Number>
bool NoteField(const char*& p, const char* end, Number& value, char after) {
  auto [next, error] = std::from_chars(p, end, value);
  if (error != std::errc() || next == end || *next != after) return false;
  p = next + 1;
  return true;
}

bool ReadNote(const std::string& notePath, AppendNote& note) {
  int fd = OpenDos(notePath, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  char text[128] = {};
  ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  // A note cut short was never finished: its joke was not begun.
  if (n <= 0 || text[n - 1] != '\n') return false;
  const char* p = text;
  const char* end = text + n;
  return NoteField(p, end, note.dev, ' ') && NoteField(p, end, note.ino, ' ') &&
         NoteField(p, end, note.at, ' ') && NoteField(p, end, note.end, '\n');
}

// Opens the note for writing, never through a link: a new one, or (in a
// shared directory where another player's note cannot be removed) the one
// there, emptied.
int OpenNote(const std::string& notePath) {
  int fd = open(notePath.c_str(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd >= 0 || errno != EEXIST) return fd;
  fd = open(notePath.c_str(),
            O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat st;
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    return -1;
  }
  return fd;
}

// The note gone, or at least empty, which says nothing.
void DropNote(const std::string& notePath) {
  if (unlink(notePath.c_str()) == 0 || errno == ENOENT) return;
  int fd = open(notePath.c_str(),
                O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) close(fd);
}

// Under the lock: what a killed game left half written goes. Only a file
// between the joke's start and its end is one: a whole joke, or jokes
// added after it, stay. False when the file cannot be cut.
bool CutBackHalfJoke(int fd, const std::string& notePath) {
  AppendNote note;
  if (!ReadNote(notePath, note)) {
    DropNote(notePath);  // none, or one cut short: its joke never began
    return true;
  }
  struct stat st;
  if (fstat(fd, &st) == 0 && st.st_dev == note.dev && st.st_ino == note.ino &&
      st.st_size > note.at && st.st_size < note.end) {
    if (ftruncate(fd, note.at) != 0 || fsync(fd) != 0) return false;
  }
  DropNote(notePath);
  return true;
}

// False when no note can be made here (a directory we may not write):
// the joke is then added without one, as it always was.
bool WriteNote(int fd, const std::string& notePath, off_t at, off_t end) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  const std::string text =
      std::to_string(static_cast<unsigned long long>(st.st_dev)) + ' ' +
      std::to_string(static_cast<unsigned long long>(st.st_ino)) + ' ' +
      std::to_string(static_cast<long long>(at)) + ' ' +
      std::to_string(static_cast<long long>(end)) + '\n';
  int note = OpenNote(notePath);
  if (note < 0) return false;
  // One short write, which a kill cannot cut.
  const ssize_t len = static_cast<ssize_t>(text.size());
  bool ok = write(note, text.data(), text.size()) == len && fsync(note) == 0;
  close(note);
  if (!ok) DropNote(notePath);
  return ok;
}

[[noreturn]] void CutBackAndFail(int fd, off_t at, int err,
                                 const std::string& notePath) {
  if (ftruncate(fd, at) == 0) DropNote(notePath);
  errno = err;
  Fail("AddJoke");
}

// The joke file under its name now, opened for writing and locked. Never
// through a link, and only a regular file: anything else is error 5 with
// nothing written. A file replaced while this game waited for the lock
// (a backup put back, another copy) is the one the joke goes to. -1 with
// errno when it cannot be had.
int OpenLocked(const std::string& path) {
  for (;;) {
    int fd = OpenDos(path, O_RDWR | O_NOFOLLOW);
    if (fd < 0) return -1;
    if (!LockExclusive(fd)) {
      close(fd);
      errno = EACCES;
      return -1;
    }
    struct stat mine, named;
    if (fstat(fd, &mine) == 0 && lstat(path.c_str(), &named) == 0 &&
        mine.st_dev == named.st_dev && mine.st_ino == named.st_ino)
      return fd;
    close(fd);
  }
}

// The whole joke in one go: on any failure the file is cut back to where
// it stood, so no half joke runs into the next one. Locked from reading
// the size to the sync, so that a game adding a joke at the same moment
// appends behind this one instead of over it.
void AppendWhole(const std::string& path, const std::string& joke) {
  int fd = OpenLocked(path);
  if (fd < 0) Fail("AddJoke");
  const std::string notePath = NotePath(path);
  if (!CutBackHalfJoke(fd, notePath)) Fail("AddJoke");
  off_t at = AppendOffset(fd);
  off_t end = at + static_cast<off_t>(joke.size());
  bool noted = WriteNote(fd, notePath, at, end);
  if (ftruncate(fd, at) != 0) CutBackAndFail(fd, at, errno, notePath);
  size_t done = 0;
  while (done < joke.size()) {
    ssize_t n = pwrite(fd, joke.data() + done, joke.size() - done,
                       at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) CutBackAndFail(fd, at, n < 0 ? errno : ENOSPC, notePath);
    done += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0) CutBackAndFail(fd, at, errno, notePath);
  if (noted) DropNote(notePath);
  Unlock(fd);
  if (close(fd) != 0) Fail("AddJoke");
}

bool EndsJoke(const Text& line) {
  return !line.empty() && line.back() == kJokeEnd;
}

}  // namespace

void LaughSound() {
  for (int beat = 0; beat < 3; ++beat) {
    ToneOn(100);
    PauseMs(60);
    ToneOff();
    PauseMs(60);
  }
  for (int triplet = 0; triplet < 4; ++triplet) {
    for (int hz : {7500, 5000, 2500}) {
      ToneOn(hz);
      PauseMs(25);
    }
  }
  ToneOff();
  PauseMs(50);
}

void ShowJokes() {
  int fd = OpenDos(JokeFilePath(), O_RDONLY);
  if (fd < 0) {
    // TRANSLATORS: width 80
    WriteLn(Tr("! SNORKADE.DAT not found !"));
    GetKey();
    EndProgram(0);
  }
  char buf[4096];
  bool ended = false;
  while (!ended) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("ShowJokes");
    if (n == 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      char c = buf[i];
      if (c == kTextEnd) {
        ended = true;
        break;
      }
      if (c == kJokeEnd) {
        GetKey();
        LaughSound();
        ClearWindow();
      } else {
        WriteChar(static_cast<uint8_t>(c));
      }
    }
  }
  if (close(fd) != 0) Fail("ShowJokes");
}

void MendJokeFile() {
  const std::string path = JokeFilePath();
  const std::string notePath = NotePath(path);
  if (access(notePath.c_str(), F_OK) != 0) return;
  int fd = OpenLocked(path);
  if (fd < 0) return;  // the next joke added mends it
  CutBackHalfJoke(fd, notePath);
  Unlock(fd);
  close(fd);
}

void AddJoke() {
  ClearWindow();
  CenterLine(1, Tr("Oké, schrijf hier maar een mop neer. Zet er ook "
                   "een afzender bij."));
  CenterLine(2, Tr("Eindig je text met een hekje en druk dan op <Enter>."));
  CenterLine(3, Tr("Gebruik verder in je text geen hekje."));
  WriteLn();

  // A file that is not there, or not to be written, ends the game before
  // the player types for nothing.
  std::string path = JokeFilePath();
  int fd = OpenDos(path, O_RDONLY);
  if (fd < 0) Fail("AddJoke");
  close(fd);
  fd = OpenDos(path, O_RDWR | O_NOFOLLOW);
  if (fd < 0) Fail("AddJoke");
  close(fd);

  // Kept in memory until the last line: a game ended while typing leaves
  // the file as it was.
  std::string joke;
  Text line;
  do {
    line = ReadLine();
    joke += line;
    joke += "\r\n";
  } while (!EndsJoke(line));

  // The file as it is now: it may have been replaced while the player
  // typed.
  AppendWhole(JokeFilePath(), joke);

  CenterLine(24, "Ha ha ha ha ha ha ha ha ha ha.");
  GetKey();
}
