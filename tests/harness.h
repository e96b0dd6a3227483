// Runs program code under the headless console in a child process and
// reports what a player would have seen.
//
// Script tokens (whitespace separated):
//   a  1  Enter Esc Tab Space Backspace Up Down Left Right Home End PgUp
//   PgDn Ins Del F1..F12 Alt+J Ctrl+A Code:200 (raw code) Break (Ctrl-C)
//   "typed text"  (UTF-8, \" \\ \r \n \t escapes; one key per char,
//                 all of them queued as pasted text is)
//   snap          take a snapshot
//   wait 300 X    X arrives 300 virtual ms after the previous arrival
//   @1500 X       X arrives at virtual time 1500
// A token without timing is typed when the program waits for a key with
// nothing queued (a snap without timing is taken at that moment); timed
// tokens arrive in the queue at their time, ready for KeyReady; a key
// that finds 15 keystrokes waiting there is dropped, as on the PC. Tokens
// arrive strictly in order: an untimed token holds back every timed one
// behind it until the program next waits for a key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/backend.h"

struct Snap {
  uint8_t cells[console::kScreenBytes];
  long long timeMs = 0;
  int cursorCol = 1, cursorRow = 1;  // absolute, 1-based
  bool cursorVisible = true;

  uint8_t Char(int col, int row) const;
  uint8_t Attr(int col, int row) const;
  std::string Row(int row) const;                     // 80 columns as UTF-8
  std::string Text(int col, int row, int len) const;  // UTF-8
  // width x height cells from (col, row), rows ended by '\n' (UTF-8).
  std::string Block(int col, int row, int width, int height) const;
  std::string Dump() const;  // 25 rows, then attributes in hex
  bool Contains(const std::string& utf8) const;
  bool BlankRow(int row) const;                // 80 blanks
  std::vector<int> UsedRows() const;           // rows that are not blank
  int FindRow(const std::string& utf8) const;  // first row or 0
};

struct ToneEvent {
  long long timeMs;
  int hz;       // as passed to ToneOn; 0 = ToneOff
  int divisor;  // kTimerClockHz / hz; 0 = off
};

struct RunResult {
  int exitCode = -1;
  bool starved = false;  // waited for a key the script did not have
  std::string failure;   // starved, spinning, timed out, crashed
  std::vector<Snap> snaps;
  Snap final;  // screen at the end
  std::vector<ToneEvent> tones;
  int bells = 0;
  long long endTimeMs = 0;
  std::string out;  // what went to stdout (runtime errors)
  bool ok() const { return failure.empty(); }
};

// A temporary game directory, removed at the end of the test.
class GameDir {
 public:
  // With snorkade.ini (Pentium 200), Snorkade.doc, SNORKADE.DAT, setup.
  GameDir();
  ~GameDir();
  GameDir(const GameDir&) = delete;
  GameDir& operator=(const GameDir&) = delete;
  const std::string& path() const { return path_; }  // ends in '/'
  std::string File(const std::string& name) const { return path_ + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Has(const std::string& name) const;
  void Remove(const std::string& name) const;

 private:
  std::string path_;
};

struct RunOptions {
  std::string programDir;   // "" = a throwaway directory
  std::string startScreen;  // optional kScreenBytes to start with
  long long virtualLimitMs = 4LL * 3600 * 1000;
  console::TimeOfDay timeOfDay{12, 0, 0, 0};
  // A run that starves, spins, crashes or hangs fails the test unless the
  // test expects exactly that.
  bool expectFailure = false;
};

// Runs body under a fresh headless console in a child process.
RunResult RunHeadless(const std::function<void()>& body,
                      const std::string& script, const RunOptions& opt = {});
RunResult RunHeadless(const std::function<void()>& body,
                      const std::string& script, const GameDir& dir);

// The exit code of a run whose chapter returned: a death ends the program
// inside the chapter with 0.
constexpr int kReturned = 42;
// Runs chapter, then ends the program with kReturned.
std::function<void()> Returning(std::function<void()> chapter);

// " token" n times: a script of n identical keys (or key groups).
std::string RepeatKeys(int n, const std::string& token = "a");

// For failing expectations: the reason and the last screen.
std::string Explain(const RunResult& r);
