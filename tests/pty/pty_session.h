// Runs a real program in a pseudo-terminal, as a player's terminal would.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Typed once the title shows, never waiting for a screen: nothing on this
// way throws keys away. Two title keys, the forced typing twice, the passage,
// the three commands; then the next chapter's answer that leaves it lying, two
// passage keys and the death screen's key. The game then ends with 0.
constexpr const char kOpeningToDeathKeys[] =
    "xx"
    "abcdef\r"
    "abcdef\r"
    "x"
    "pak pik\r"
    "pak band\r"
    "plak pik\r"
    "2"
    "ab"
    "c";

// A file's bytes, and a file made of bytes (replacing one there).
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// A temporary game directory with a copy of the real game in it.
class GameCopy {
 public:
  // files: the start-up files to put there (snorkade.ini, Snorkade.doc,
  // SNORKADE.DAT, setup), in any subset.
  explicit GameCopy(const std::vector<std::string>& files = {
                        "snorkade.ini", "Snorkade.doc", "SNORKADE.DAT",
                        "setup"});
  ~GameCopy();
  GameCopy(const GameCopy&) = delete;
  GameCopy& operator=(const GameCopy&) = delete;
  std::string Program() const { return dir_ + "snorkade"; }
  std::string Dir() const { return dir_; }  // with a trailing '/'
  // Copies the program at from into the directory as name; its path.
  std::string AddProgram(const std::string& from, const std::string& name);

 private:
  std::string dir_;
};

class PtySession {
 public:
  // Starts program on a terminal of rows x cols.
  PtySession(const std::string& program, int rows = 25, int cols = 80,
             const std::vector<std::string>& args = {});
  ~PtySession();  // kills the program if it still runs
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  bool started() const { return pid_ > 0; }
  // Reads until the output from byte from on holds text (true) or
  // timeoutMs passed.
  bool ReadUntil(const std::string& text, int timeoutMs = 5000,
                 size_t from = 0);
  // Reads whatever arrives until nothing comes for quietMs.
  void ReadQuiet(int quietMs, int timeoutMs = 5000);
  // Writes bytes to the terminal in one go: what a paste, or a terminal
  // that reports a key, sends.
  void Send(const std::string& bytes);
  // Types one byte every gapMs, as a quick player does (the game holds
  // only 15 keystrokes it has not read yet), reading the output meanwhile.
  void Type(const std::string& keys, int gapMs = 15);
  void Resize(int rows, int cols);
  void Signal(int sig);
  void CloseTerminal();  // the player's terminal goes away
  // Waits for the end, reading the output. The wait status, or -1 when
  // the program did not end within timeoutMs (it is killed then).
  int Wait(int timeoutMs = 5000);
  // Terminal modes as the program left them: line mode and echo.
  bool LineModeAndEcho() const;

  const std::string& output() const { return out_; }
  // The output after the program left the alternate screen for the last
  // time ("" if it never did).
  std::string AfterRestore() const;
  pid_t pid() const { return pid_; }

 private:
  bool ReadSome(int timeoutMs);

  pid_t pid_ = -1;
  int master_ = -1;
  std::string out_;
};

// Alternate screen left, cursor shown and shaped as before, line mode and
// echo back: the shell's terminal again (test expectations).
void ExpectRestored(const PtySession& s);
// Sends key and expects the program to end with exit code 0.
void ExpectKeyEndsNormally(PtySession& s, const std::string& key = "x");
