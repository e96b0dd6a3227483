/*
 * Turns a text script into items and plays them to the console on a clock that moves only when the
 * program waits or sleeps. ParseScript fills the list; WaitInput then takes items from it in
 * order, sets the clock to each arrival and delivers keys, a break or a snapshot of the screen.
 * Results go into the caller's HeadlessRecord, which Exit or Fail completes with the last screen.
 * StartHeadless must come before HeadlessFail, which reaches the backend through gActive.
 */
#include "console/headless/headless.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "console/cp437.h"
#include "console/program.h"
#include "console/scancodes.h"

namespace console {

namespace {

const std::map<std::string, std::vector<int>>& NamedKeys() {
  static const std::map<std::string, std::vector<int>> keys = {
      {"enter", {13}},
      {"esc", {27}},
      {"tab", {9}},
      {"space", {32}},
      {"backspace", {8}},
      {"up", {0, scan::kUp}},
      {"down", {0, scan::kDown}},
      {"left", {0, scan::kLeft}},
      {"right", {0, scan::kRight}},
      {"home", {0, scan::kHome}},
      {"end", {0, scan::kEnd}},
      {"pgup", {0, scan::kPgUp}},
      {"pgdn", {0, scan::kPgDn}},
      {"ins", {0, scan::kIns}},
      {"del", {0, scan::kDel}},
      {"f11", {0, scan::kF11}},
      {"f12", {0, scan::kF12}}};
  return keys;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool ParseKey(const std::string& token, std::vector<int>& codes) {
  std::string low = Lower(token);
  auto named = NamedKeys().find(low);
  if (named != NamedKeys().end()) {
    codes = named->second;
    return true;
  }
  if (low.size() >= 2 && low.size() <= 3 && low[0] == 'f') {
    int n = std::atoi(low.c_str() + 1);
    // The scan codes of F1 to F10 are consecutive: f1 gives 58 + 1 = 59, f10 gives 68. F11 and F12
    // come from the table.
    if (n >= 1 && n <= 10) {
      codes = {0, 58 + n};
      return true;
    }
  }
  if (low.size() == 5 && low.rfind("alt+", 0) == 0 && LetterScanCode(low[4])) {
    codes = {0, LetterScanCode(low[4])};
    return true;
  }
  if (low.size() == 6 && low.rfind("ctrl+", 0) == 0 && low[5] >= 'a' &&
      low[5] <= 'z') {
    // ctrl+a gives 1, ctrl+c 3 and ctrl+z 26.
    codes = {low[5] - 'a' + 1};
    return true;
  }
  if (low.rfind("code:", 0) == 0) {
    int n = std::atoi(low.c_str() + 5);
    if (n < 0 || n > 255) return false;
    codes = {n};
    return true;
  }
  // One character, as itself or as the glyph it shows.
  std::string code = Cp437(token);
  // Uses the token, not its lower case, so that A and a stay different keys. A token of several
  // bytes counts only if its code turns back into the same UTF-8.
  if (code.size() == 1 && code[0] != 0 &&
      (token.size() == 1 || Utf8Of(static_cast<uint8_t>(code[0])) == token)) {
    codes = {static_cast<uint8_t>(code[0])};
    return true;
  }
  return false;
}

}  // namespace

// A wait or @ token makes no item but times the next one; later items are on demand again. In
// "wait 50 enter esc", enter comes 50 ms after the previous arrival and esc when a key is waited
// for. After an error, items keeps what was parsed before it.
std::string ParseScript(const std::string& script,
                        std::vector<ScriptItem>& items) {
  items.clear();
  ScriptItem::Timing timing = ScriptItem::OnDemand;
  long long ms = 0;
  size_t i = 0;
  while (i < script.size()) {
    if (std::isspace(static_cast<unsigned char>(script[i]))) {
      ++i;
      continue;
    }
    ScriptItem item;
    item.timing = timing;
    item.ms = ms;
    if (script[i] == '"') {
      ++i;
      std::string typed;
      while (i < script.size() && script[i] != '"') {
        char c = script[i++];
        if (c == '\\' && i < script.size()) {
          char e = script[i++];
          // After a backslash, a character other than r, n or t stands for itself, so a quote can
          // be part of the string.
          typed += e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
          typed += c;
        }
      }
      if (i >= script.size()) return "unterminated string";
      ++i;
      for (char code : Cp437(typed))
        if (code != 0) item.codes.push_back(static_cast<uint8_t>(code));
      item.pasted = true;
      items.push_back(item);
      timing = ScriptItem::OnDemand;
      ms = 0;
      continue;
    }
    size_t end = i;
    while (end < script.size() &&
           !std::isspace(static_cast<unsigned char>(script[end])))
      ++end;
    std::string token = script.substr(i, end - i);
    i = end;
    std::string low = Lower(token);
    if (low == "wait") {
      while (i < script.size() && std::isspace(script[i])) ++i;
      size_t numEnd = i;
      while (numEnd < script.size() && std::isdigit(script[numEnd])) ++numEnd;
      if (numEnd == i) return "wait needs a number of milliseconds";
      timing = ScriptItem::After;
      ms = std::atoll(script.substr(i, numEnd - i).c_str());
      i = numEnd;
      continue;
    }
    // A lone @ is no time and goes on to ParseKey as a key.
    if (token.size() > 1 && token[0] == '@' && std::isdigit(token[1])) {
      timing = ScriptItem::At;
      ms = std::atoll(token.c_str() + 1);
      continue;
    }
    if (low == "snap") {
      item.kind = ScriptItem::Snapshot;
    } else if (low == "break") {
      item.kind = ScriptItem::Break;
    } else if (!ParseKey(token, item.codes)) {
      return "unknown key '" + token + "'";
    }
    items.push_back(item);
    timing = ScriptItem::OnDemand;
    ms = 0;
  }
  return "";
}

namespace {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(const HeadlessConfig& c) : config_(c) {}

  void Present(const ScreenState&) override {}

  // A timeout of 0 polls, a negative one waits for a key or break however long it takes, a
  // positive one waits in virtual time. From 0 ms with a timeout of 100 ms, a key at @50 ends the
  // wait at 50 ms; with nothing due, the clock goes to 100 ms.
  void WaitInput(long long timeoutUs) override {
    if (timeoutUs == 0) {
      // Polls leave the clock alone, so a loop of them could go on forever. The count starts again
      // at a wait that is not a poll.
      if (++spins_ > 5'000'000)
        HeadlessFail("the program polls for keys without time passing");
      return;
    }
    spins_ = 0;
    if (timeoutUs < 0) {
      WaitForKey();
      return;
    }
    long long deadline = nowUs_ + timeoutUs;
    while (next_ < config_.script.size()) {
      const ScriptItem& item = config_.script[next_];
      // An on-demand item is kept for a wait without a timeout, and holds back the items behind
      // it.
      if (item.timing == ScriptItem::OnDemand) break;
      long long at = ArrivalUs(item);
      if (at > deadline) break;
      Advance(at);
      if (Arrive()) return;
    }
    Advance(deadline);
  }

  long long NowUs() override { return nowUs_; }
  void SleepUntilUs(long long us) override { Advance(us); }

  void Tone(int divisor) override {
    HeadlessRecord* r = config_.record;
    if (r->toneCount < kMaxTones)
      r->tones[r->toneCount++] = {nowUs_ / 1000,
                                  divisor ? ConsoleLastToneHz() : 0, divisor};
  }

  void Bell() override { ++config_.record->bells; }
  TimeOfDay LocalTime() override { return config_.timeOfDay; }
  std::string ExePath() override { return config_.programDir + Program().name; }

  void InitialScreen(ScreenState& screen) override {
    if (config_.startScreen.size() == sizeof screen.cells)
      std::memcpy(screen.cells, config_.startScreen.data(),
                  sizeof screen.cells);
  }

  int Exit(const ProgramEnd& end) override {
    if (!end.message.empty()) {
      std::string line = end.message + "\n";
      ssize_t ignored = write(1, line.data(), line.size());
      (void)ignored;
    }
    HeadlessRecord* r = config_.record;
    r->exitCode = end.code;
    Finish(1);
    return end.code;
  }

  // A reason longer than 511 characters is cut. _exit ends the process without running its exit
  // handlers.
  [[noreturn]] void Fail(const char* why) {
    std::snprintf(config_.record->failure, sizeof config_.record->failure, "%s",
                  why);
    Finish(2);
    _exit(254);
  }

  void Finish(int status) {
    HeadlessRecord* r = config_.record;
    TakeSnap(r->final);
    r->endTimeMs = nowUs_ / 1000;
    r->status = status;
  }

 private:
  // @ counts from the clock's start, wait from the last arrival: after one at 200 ms, wait 50
  // gives 250 ms. The result can lie in the past; Advance then leaves the clock where it is.
  long long ArrivalUs(const ScriptItem& item) const {
    if (item.timing == ScriptItem::At) return item.ms * 1000;
    if (item.timing == ScriptItem::After)
      return lastArrivalUs_ + item.ms * 1000;
    return nowUs_;
  }

  // The clock never goes back. A limit of 0 means none; a limit of 1000 fails the run from 1001 ms
  // on.
  void Advance(long long us) {
    if (us > nowUs_) nowUs_ = us;
    if (config_.virtualLimitMs > 0 && nowUs_ / 1000 > config_.virtualLimitMs)
      HeadlessFail("virtual time limit reached");
  }

  // Delivers the next script item; true when keys or a break arrived.
  bool Arrive() {
    // Moves on before delivery, so that no item arrives twice. A snapshot counts as an arrival
    // too, so a later wait is measured from it.
    const ScriptItem& item = config_.script[next_++];
    lastArrivalUs_ = nowUs_;
    switch (item.kind) {
      case ScriptItem::Snapshot: {
        HeadlessRecord* r = config_.record;
        if (r->snapCount < kMaxSnaps) TakeSnap(r->snaps[r->snapCount++]);
        return false;
      }
      case ScriptItem::Break:
        ConsoleSignalBreak();
        return true;
      case ScriptItem::Keys:
        if (item.pasted) {
          std::string codes(item.codes.begin(), item.codes.end());
          ConsolePushPasted(codes);
          return !codes.empty();
        }
        for (size_t i = 0; i < item.codes.size(); ++i) {
          // A 0 with a code behind it goes as one extended key, so {0, 59} is F1; a 0 at the end,
          // as code:0 gives, goes as a plain key.
          if (item.codes[i] == 0 && i + 1 < item.codes.size()) {
            ConsolePushExtended(item.codes[++i]);
          } else {
            ConsolePushKey(item.codes[i]);
          }
        }
        return !item.codes.empty();
    }
    return false;
  }

  void WaitForKey() {
    while (next_ < config_.script.size()) {
      Advance(ArrivalUs(config_.script[next_]));
      if (Arrive()) return;
    }
    HeadlessFail("the program waits for a key the script does not have");
  }

  void TakeSnap(HeadlessSnap& snap) const {
    const ScreenState& s = ConsoleScreen();
    std::memcpy(snap.cells, s.cells, sizeof snap.cells);
    snap.timeMs = nowUs_ / 1000;
    snap.cursorX = s.cursorX;
    snap.cursorY = s.cursorY;
    snap.cursorVisible = s.cursorVisible;
  }

  HeadlessConfig config_;
  size_t next_ = 0;
  long long nowUs_ = 0;
  long long lastArrivalUs_ = 0;
  long spins_ = 0;
};

HeadlessBackend* gActive = nullptr;

}  // namespace

// The config is copied, but not the record it points to, which must last as long as the backend
// runs.
Backend* StartHeadless(const HeadlessConfig& config) {
  gActive = new HeadlessBackend(config);
  return gActive;
}

void HeadlessFail(const char* why) { gActive->Fail(why); }

}  // namespace console
