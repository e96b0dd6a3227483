/*
 * Runs a test's code in a forked child under the headless console and turns what the child
 * recorded into a RunResult. RunHeadless parses the key script and maps a shared record before the
 * fork; the parent waits for the child to end and only then copies out screens, tones and status.
 * Snap decodes those screens for comparison, and GameDir supplies the files the program starts
 * from.
 */
#include "tests/harness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/product.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/headless/headless.h"
#include "tests/temp_path.h"

using namespace console;

namespace fs = std::filesystem;

// Snap.

uint8_t Snap::Char(int col, int row) const {
  // Columns and rows count from 1 and a cell takes two bytes, character first. Column 3 of row 2
  // is (80 + 2) * 2 = byte 164, with its attribute at 165. Nothing checks the range, so callers
  // must stay within 80 x 25.
  return cells[((row - 1) * 80 + (col - 1)) * 2];
}

uint8_t Snap::Attr(int col, int row) const {
  return cells[((row - 1) * 80 + (col - 1)) * 2 + 1];
}

std::string Snap::Text(int col, int row, int len) const {
  std::string s;
  // len counts cells, not bytes, as one cell may become several UTF-8 bytes. The text stops at the
  // right edge: 10 cells from column 78 give 3.
  for (int c = col; c < col + len && c <= 80; ++c) s += Utf8Of(Char(c, row));
  return s;
}

std::string Snap::Row(int row) const { return Text(1, row, 80); }

std::string Snap::Block(int col, int row, int width, int height) const {
  std::string s;
  for (int r = row; r < row + height; ++r) s += Text(col, r, width) + "\n";
  return s;
}

std::string Snap::Dump() const {
  std::ostringstream out;
  out << "screen at " << timeMs << " ms, cursor (" << cursorCol << ", "
      << cursorRow << ")" << (cursorVisible ? "" : " hidden") << "\n";
  for (int r = 1; r <= 25; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", r);
    out << label << Row(r) << "|\n";
  }
  out << "attributes (hex, '.' = 07):\n";
  for (int r = 1; r <= 25; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", r);
    out << label;
    for (int c = 1; c <= 80; ++c) {
      uint8_t a = Attr(c, r);
      if (a == 7) {
        // Two dots, as wide as two hex digits, keep the columns aligned.
        out << "..";
      } else {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", a);
        out << hex;
      }
    }
    out << "\n";
  }
  return out.str();
}

bool Snap::Contains(const std::string& utf8) const { return FindRow(utf8) > 0; }

// Only characters count; a row of blanks in another colour is still blank.
bool Snap::BlankRow(int row) const { return Row(row) == std::string(80, ' '); }

std::vector<int> Snap::UsedRows() const {
  std::vector<int> rows;
  for (int row = 1; row <= 25; ++row)
    if (!BlankRow(row)) rows.push_back(row);
  return rows;
}

// Rows are searched one at a time, so text that wraps onto the next row is not found. Rows start
// at 1, which leaves 0 free for "absent".
int Snap::FindRow(const std::string& utf8) const {
  for (int r = 1; r <= 25; ++r)
    if (Row(r).find(utf8) != std::string::npos) return r;
  return 0;
}

// GameDir.

namespace {

// The tests play the game: the console knows its names as at a real start.
[[maybe_unused]] const bool kGameNamed =
    (SetProgramInfo(product::Game()), true);

const char kDefaultJokes[] =
    "Wat is groen en hangt aan de muur?\r\nEen haring met een spijker "
    "erdoor.\r\n#\r\n";

// Adds the owner's rights to a directory before listing it, since it could otherwise be
// unreadable.
void MakeWritable(const fs::path& p) {
  std::error_code ec;
  fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ec);
  if (fs::is_directory(p, ec))
    for (auto& e : fs::directory_iterator(p, ec)) MakeWritable(e.path());
}

Snap FromRecord(const HeadlessSnap& s) {
  Snap snap;
  std::memcpy(snap.cells, s.cells, sizeof snap.cells);
  snap.timeMs = s.timeMs;
  // The record counts cursor positions from 0, Snap from 1.
  snap.cursorCol = s.cursorX + 1;
  snap.cursorRow = s.cursorY + 1;
  snap.cursorVisible = s.cursorVisible;
  return snap;
}

// A file that cannot be opened gives an empty string, just like an empty file; GameDir::Has tells
// the two apart.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

GameDir::GameDir() {
  std::string pattern = TempPattern("snorkade-test");
  // mkdtemp writes the final name into the pattern itself, hence the modifiable string.
  char* made = mkdtemp(pattern.data());
  if (!made) std::abort();
  path_ = std::string(made) + "/";
  Write("snorkade.ini", std::string("\x71\xE2\x58\x17\xB7\x51", 6));
  Write("Snorkade.doc", "Snorkade\r\n");
  Write("SNORKADE.DAT", kDefaultJokes);
  Write("setup", "");
}

GameDir::~GameDir() {
  std::error_code ec;
  // Must come before remove_all: entries cannot be deleted from a directory a test has made
  // read-only.
  MakeWritable(path_);
  fs::remove_all(path_, ec);
}

void GameDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string GameDir::Read(const std::string& name) const {
  return ReadAll(path_ + name);
}

bool GameDir::Has(const std::string& name) const {
  return access((path_ + name).c_str(), F_OK) == 0;
}

void GameDir::Remove(const std::string& name) const {
  unlink((path_ + name).c_str());
}

// Running.

RunResult RunHeadless(const std::function<void()>& body,
                      const std::string& script, const GameDir& dir) {
  RunOptions opt;
  opt.programDir = dir.path();
  return RunHeadless(body, script, opt);
}

RunResult RunHeadless(const std::function<void()>& body,
                      const std::string& script, const RunOptions& opt) {
  RunResult result;
  HeadlessConfig config;
  // A bad script returns before any child is started, leaving exitCode at -1.
  std::string error = ParseScript(script, config.script);
  if (!error.empty()) {
    result.failure = "bad script: " + error;
    return result;
  }
  // Declared at function level so that the throwaway directory lasts until the child has ended.
  std::unique_ptr<GameDir> scratch;
  if (opt.programDir.empty()) scratch = std::make_unique<GameDir>();
  config.programDir = opt.programDir.empty() ? scratch->path() : opt.programDir;
  config.startScreen = opt.startScreen;
  config.virtualLimitMs = opt.virtualLimitMs;
  config.timeOfDay = opt.timeOfDay;

  size_t size = sizeof(HeadlessRecord);
  // MAP_SHARED lets the parent see what the child writes after fork; with a private mapping the
  // record would stay as it was initialised.
  void* shared = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) std::abort();
  auto* record = new (shared) HeadlessRecord{};
  config.record = record;

  std::string outPattern = TempPattern("snorkade-out");
  int outFd = mkstemp(outPattern.data());
  // Output still buffered at the fork would be copied into the child, and a flush there would
  // write it a second time.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(outFd, 1);
    alarm(60);  // a real-time guard against a hang the clock cannot see
    // _exit skips the exit handlers and static destructors inherited from the test program, which
    // belong to the parent.
    _exit(RunProgram([&] {
      ConsoleStart(StartHeadless(config));
      body();
    }));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(outFd);
  result.out = ReadAll(outPattern);
  unlink(outPattern.c_str());

  for (int i = 0; i < record->snapCount; ++i)
    result.snaps.push_back(FromRecord(record->snaps[i]));
  result.final = FromRecord(record->final);
  for (int i = 0; i < record->toneCount; ++i)
    result.tones.push_back({record->tones[i].timeMs, record->tones[i].hz,
                            record->tones[i].divisor});
  result.bells = record->bells;
  result.endTimeMs = record->endTimeMs;
  // A failure the console recorded itself is the most precise reason, so it goes before the signal
  // and the missing record. starved depends on the wording of that message: change both together.
  if (record->status == 2) {
    result.failure = record->failure;
    result.starved =
        result.failure.find("script does not have") != std::string::npos;
  } else if (WIFSIGNALED(status)) {
    // The 60-second alarm also ends up here, as death by SIGALRM.
    result.failure =
        "the program died of signal " + std::to_string(WTERMSIG(status));
  } else if (record->status != 1) {
    result.failure = "the program ended without a record";
  }
  // Otherwise exitCode keeps its -1, so a failed run cannot pass for one that ended with 0.
  if (WIFEXITED(status) && record->status == 1)
    result.exitCode = WEXITSTATUS(status);
  // Everything in result is a copy, so the record can go; nothing below may use it.
  munmap(shared, size);
  if (!result.failure.empty() && !opt.expectFailure)
    ADD_FAILURE() << Explain(result);
  return result;
}

std::function<void()> Returning(std::function<void()> chapter) {
  // Captured by value, because the returned function outlives the parameter. EndProgram is reached
  // only if the chapter returns.
  return [chapter] {
    chapter();
    EndProgram(kReturned);
  };
}

std::string RepeatKeys(int n, const std::string& token) {
  std::string s;
  // Each token has a leading space, so the result can be appended to a script: 3 times "a" gives "
  // a a a", and 0 gives nothing.
  for (int i = 0; i < n; ++i) s += " " + token;
  return s;
}

std::string Explain(const RunResult& r) {
  std::ostringstream out;
  if (!r.failure.empty()) out << "FAILED: " << r.failure << "\n";
  out << "exit code " << r.exitCode << "\n" << r.final.Dump();
  if (!r.out.empty()) out << "stdout: " << r.out << "\n";
  return out.str();
}
