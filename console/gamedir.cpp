#include "console/gamedir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/backend.h"
#include "console/files.h"
#include "console/language.h"
#include "console/program.h"

namespace console {

#ifndef SNORKADE_DATA_FROM_BIN
#error "the build says where the shipped files are"
#endif

namespace {

// A player's copy equal to one shipped before, by length and 64-bit
// FNV-1a hash, is unchanged, record or not (installs from before the
// record have none).
bool ShippedEarlier(const std::string& name, const std::string& bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
  for (const ShippedDoc& doc : Program().earlierDocs)
    if (name == doc.name && bytes.size() == doc.size && hash == doc.hash)
      return true;
  return false;
}

std::string DirOf(const std::string& exe) {
  size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "" : exe.substr(0, slash + 1);
}

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Present under any case of its name.
bool HasFile(const std::string& dir, const char* name) {
  return access(ResolveInDir(dir, name).c_str(), F_OK) == 0;
}

// The edition's words, then the system's own (the C library's, in the C
// locale, so in English) quoted as such.
std::string Reason(const std::string& what, const std::string& path, int err) {
  return what + " " + path + " (" + Msg("het systeem meldt").c_str() + ": \"" +
         std::strerror(err) + "\")";
}

// mkdir -p; parents made here are private, as for any XDG directory.
int MakeDirs(const std::string& dir) {
  if (IsDir(dir)) return 0;
  size_t slash = dir.find_last_of('/', dir.size() - 2);
  if (slash != std::string::npos && slash > 0) {
    int err = MakeDirs(dir.substr(0, slash + 1));
    if (err) return err;
  }
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  return IsDir(dir) ? 0 : ENOTDIR;
}

// Copies from into to, which must not exist: a file that appears meanwhile
// (another start of the game) is kept, never overwritten. The copy gets
// 0666 less the umask, as any new file.
int CopyNew(const std::string& from, const std::string& to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  // A name of its own: another start copying the same file at the same
  // moment has its own.
  std::string temp;
  int out = CreateBeside(to, temp);
  if (out < 0) {
    int err = errno;
    close(in);
    return err;
  }
  int err = 0;
  char buf[8192];
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) err = errno;
      break;
    }
    err = WriteAll(out, std::string_view(buf, static_cast<size_t>(n)));
    if (err) break;
  }
  close(in);
  if (!err && fsync(out) != 0) err = errno;
  if (close(out) != 0 && !err) err = errno;
  if (!err && link(temp.c_str(), to.c_str()) != 0 && errno != EEXIST)
    err = errno;
  unlink(temp.c_str());
  return err;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  char buf[8192];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return n == 0;
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
}

// After an upgrade: the player's documentation, as long as it is the one
// shipped before, becomes the one shipped now. One the player changed
// stays. Nothing here stops the start.
void FollowShippedDoc(const std::string& data, const std::string& dir,
                      const std::string& name) {
  const std::string recordPath = dir + "." + name + ".shipped";
  std::string shipped, mine, record;
  if (!ReadWhole(data + name, shipped)) return;
  const std::string minePath = ResolveInDir(dir, name);
  if (!ReadWhole(minePath, mine)) return;
  const bool haveRecord = ReadWhole(recordPath, record);
  if (mine != shipped) {
    if (!(haveRecord && mine == record) && !ShippedEarlier(name, mine)) return;
    if (WriteFileAtomic(minePath, shipped) != 0) return;
  }
  if (!haveRecord || record != shipped) WriteFileAtomic(recordPath, shipped);
}

}  // namespace

std::string InstalledDataDir(const std::string& exeDir) {
  if (exeDir.empty()) return "";
  // A game directory holds its own documentation; that always wins.
  const char* doc = Program().dutch.doc;
  if (HasFile(exeDir, doc)) return "";
  std::string data = exeDir + SNORKADE_DATA_FROM_BIN "/";
  return IsFile(data + doc) ? data : "";
}

std::string PlayerGameDir() {
  // Only an absolute XDG_DATA_HOME counts, as the XDG rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
      passwd* pw = getpwuid(getuid());
      home = pw && pw->pw_dir && pw->pw_dir[0] == '/' ? pw->pw_dir : nullptr;
    }
    if (!home) return "";
    base = home;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    base += "/.local/share";
  }
  if (base.back() != '/') base += '/';
  return base + Program().dataFolder + "/";
}

std::string InstalledSetupFor(const std::string& exePath) {
  std::string exeDir = DirOf(exePath);
  if (InstalledDataDir(exeDir).empty()) return "";
  return exeDir + Program().setupName;
}

std::string InstalledSetupPath() {
  return InstalledSetupFor(ConsoleBackend()->ExePath());
}

std::string SetupToRunFirst(const std::string& exePath,
                            const char* settingsName) {
  std::string setup = InstalledSetupFor(exePath);
  if (setup.empty() || access(setup.c_str(), X_OK) != 0) return "";
  std::string dir = PlayerGameDir();
  if (dir.empty() || HasFile(dir, settingsName)) return "";
  return setup;
}

std::string ProgramDir() {
  std::string exeDir = DirOf(ConsoleBackend()->ExePath());
  return InstalledDataDir(exeDir).empty() ? exeDir : PlayerGameDir();
}

std::string PrepareProgramDir(const std::string& exePath) {
  std::string data = InstalledDataDir(DirOf(exePath));
  if (data.empty()) return "";
  std::string dir = PlayerGameDir();
  if (dir.empty())
    return Msg("geen thuismap gevonden (HOME is niet gezet)").c_str();
  if (int err = MakeDirs(dir))
    return Reason(Msg("kan map niet maken:").c_str(), dir, err);
  if (!WritableDos(dir) || access(dir.c_str(), W_OK | X_OK) != 0)
    return Reason(Msg("kan niet schrijven in map").c_str(), dir, EACCES);
  const EditionFiles* editions[] = {&Program().dutch, &Program().english};
  for (const EditionFiles* files : editions)
    for (const char* name : {files->doc, files->jokes}) {
      if (HasFile(dir, name)) continue;
      if (int err = CopyNew(data + name, dir + name))
        return Reason(Msg("kan bestand niet kopiëren:").c_str(), dir + name,
                      err);
    }
  // The documentation of each edition follows the shipped one while the
  // player leaves it as it came; a record beside it holds the copy last
  // shipped.
  for (const EditionFiles* files : editions)
    FollowShippedDoc(data, dir, files->doc);
  return "";
}

}  // namespace console
