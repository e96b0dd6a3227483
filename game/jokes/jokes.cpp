#include "game/jokes/jokes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "console/files.h"
#include "console/gamedir.h"
#include "console/language.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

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

[[noreturn]] void CutBackAndFail(int fd, off_t at, int err) {
  if (ftruncate(fd, at) != 0) {
    // The error below is the one to report.
  }
  errno = err;
  Fail("AddJoke");
}

// The whole joke in one go: on any failure the file is cut back to where
// it stood, so no half joke runs into the next one. Locked from reading
// the size to the sync, so that a game adding a joke at the same moment
// appends behind this one instead of over it.
void AppendWhole(int fd, const std::string& joke) {
  if (!LockExclusive(fd)) Fail("AddJoke");
  off_t at = AppendOffset(fd);
  if (ftruncate(fd, at) != 0) Fail("AddJoke");
  size_t done = 0;
  while (done < joke.size()) {
    ssize_t n = pwrite(fd, joke.data() + done, joke.size() - done,
                       at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) CutBackAndFail(fd, at, n < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0) CutBackAndFail(fd, at, errno);
  Unlock(fd);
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

void AddJoke() {
  ClearWindow();
  CenterLine(1, Cp437(Tr("Oké, schrijf hier maar een mop neer. Zet er ook "
                         "een afzender bij.")));
  CenterLine(2, Tr("Eindig je text met een hekje en druk dan op <Enter>."));
  CenterLine(3, Tr("Gebruik verder in je text geen hekje."));
  WriteLn();

  std::string path = JokeFilePath();
  int fd = OpenDos(path, O_RDONLY);
  if (fd < 0) Fail("AddJoke");
  close(fd);
  fd = OpenDos(path, O_RDWR);
  if (fd < 0) Fail("AddJoke");

  // Kept in memory until the last line: a game ended while typing leaves
  // the file as it was.
  std::string joke;
  Text line;
  do {
    line = ReadLine();
    joke += line;
    joke += "\r\n";
  } while (!EndsJoke(line));

  AppendWhole(fd, joke);
  if (close(fd) != 0) Fail("AddJoke");

  CenterLine(24, "Ha ha ha ha ha ha ha ha ha ha.");
  GetKey();
}
