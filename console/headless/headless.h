// A backend without a terminal: keys from a script, a virtual clock, a
// log of tones, and a record of the screen that a test can read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/backend.h"

namespace console {

struct HeadlessSnap {
  uint8_t cells[kScreenBytes];
  long long timeMs;
  int cursorX, cursorY;  // absolute, 0-based
  bool cursorVisible;
};

struct HeadlessTone {
  long long timeMs;
  int hz;
  int divisor;
};

constexpr int kMaxSnaps = 256;
constexpr int kMaxTones = 65536;

// Lives in memory shared with the test process.
struct HeadlessRecord {
  int status;  // 0 running, 1 ended, 2 failed
  int exitCode;
  char failure[512];
  long long endTimeMs;
  int snapCount;
  HeadlessSnap snaps[kMaxSnaps];
  HeadlessSnap final;
  int toneCount;
  HeadlessTone tones[kMaxTones];
  int bells;
};

struct ScriptItem {
  enum Kind { Keys, Snapshot, Break } kind = Keys;
  enum Timing { OnDemand, At, After } timing = OnDemand;
  long long ms = 0;
  std::vector<int> codes;
  bool pasted = false;  // a typed string: arrives whole, as a paste does
};

// Returns "" or a description of the first bad token.
std::string ParseScript(const std::string& script,
                        std::vector<ScriptItem>& items);

struct HeadlessConfig {
  HeadlessRecord* record = nullptr;
  std::vector<ScriptItem> script;
  std::string programDir;   // with trailing '/'
  std::string startScreen;  // kScreenBytes or empty
  long long virtualLimitMs = 0;
  TimeOfDay timeOfDay{12, 0, 0, 0};
};

Backend* StartHeadless(const HeadlessConfig& config);
// Records the failure and the screen, then ends the process.
[[noreturn]] void HeadlessFail(const char* why);

// The random generator's state, for tests that fix or read it.
void SetRandomSeed(uint32_t seed);
uint32_t RandomSeed();

}  // namespace console
