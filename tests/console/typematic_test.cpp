// A held key repeating at the PC's rate, and a terminal's repeats thinned
// to it, on virtual time.
#include "console/typematic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "tests/harness.h"

using namespace console;

namespace {

using typematic::Repeater;
using typematic::Stroke;

constexpr Stroke kRight{77, true};
constexpr Stroke kLeft{75, true};

// Runs steps on a fresh console; each takes the keys the console holds
// (as the game would) and writes them to the screen: "R" for Right, "L"
// for Left, the character otherwise.
std::string Keys(const std::function<void(Repeater&)>& steps) {
  RunResult r = RunHeadless(
      [&] {
        Repeater held;
        steps(held);
        EndProgram(0);
      },
      "");
  EXPECT_TRUE(r.ok()) << Explain(r);
  std::string row = r.final.Row(1);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

// Takes what is waiting; the game reads as it goes.
void Take() {
  while (KeyReady()) {
    int c = GetKey();
    if (c == 0) c = GetKey() == 77 ? 'R' : 'L';
    Write(std::string(1, static_cast<char>(c)));
  }
}

// Delivers every 10 ms from fromMs to toMs, taking the keys each time.
void Play(Repeater& held, int fromMs, int toMs) {
  for (int ms = fromMs; ms <= toMs; ms += 10) {
    held.Deliver(ms * 1000LL);
    Take();
  }
}

TEST(Typematic, AHeldKeyRepeatsAfterHalfASecondTenTimesASecondUntilLetGo) {
  struct Case {
    int releaseMs;
    std::string want;
  } cases[] = {
      // 2 s held: repeats at 500 ms and 16 more 91.7 ms apart; none after.
      {2000, std::string(17, 'R')},
      // Let go before the delay: no repeat at all.
      {490, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.releaseMs);
    EXPECT_EQ(Keys([&c](Repeater& held) {
                held.Press(1, {kRight}, 0);
                Play(held, 0, c.releaseMs);
                held.Release(1);
                Play(held, c.releaseMs, c.releaseMs + 2000);
              }),
              c.want);
  }
}

TEST(Typematic, OnlyTheKeyPressedLastRepeats) {
  EXPECT_EQ(Keys([](Repeater& held) {
              held.Press(1, {kRight}, 0);
              Play(held, 0, 550);  // one repeat
              held.Press(2, {kLeft}, 560000);
              Play(held, 560, 1070);  // its first after 500 ms
              held.Release(1);        // the other key: no effect
              Play(held, 1070, 1160);
              held.Release(2);
              Play(held, 1160, 2000);
            }),
            "RLL");
}

TEST(Typematic, TextThatCameAfterThePressRepeats) {
  EXPECT_EQ(Keys([](Repeater& held) {
              held.Press(1, {}, 0);
              held.Add({'a'});
              Play(held, 0, 600);
              held.ReleaseAll();
              Play(held, 600, 1000);
            }),
            "aa");
}

// A busy program, or one that reads slower than the keyboard repeats: a
// repeat that finds keys unread is left out, so none pile up.
TEST(Typematic, ARepeatThatFindsKeysUnreadIsLeftOut) {
  EXPECT_EQ(Keys([](Repeater& held) {
              held.Press(1, {{'x'}}, 0);
              held.Deliver(5000000);  // 49 due, one given
              held.Deliver(5050000);  // the next is not due yet
              held.Deliver(5100000);  // due, but the last is unread
              Take();
              held.Deliver(5200000);
              Take();
            }),
            "xx");
  Repeater idle;
  EXPECT_EQ(idle.NextUs(), -1);
  idle.Press(1, {}, 0);  // a key that gives nothing repeats nothing
  EXPECT_EQ(idle.NextUs(), -1);
}

// The times (ms) at which one key arrives, and those that pass.
struct Arrivals {
  const char* what;
  std::vector<int> at, passed;
};

TEST(Typematic, ATerminalsRepeatsPassNoFasterThanThePcs) {
  std::vector<int> desktop = {0};  // 25 a second after 660 ms
  for (int ms = 660; ms <= 1200; ms += 40) desktop.push_back(ms);
  const Arrivals cases[] = {
      {"the desktop's repeats", desktop, {0, 660, 780, 900, 1020, 1140}},
      {"pressed again and again", {0, 80, 160, 240}, {0, 80, 160, 240}},
      {"several in one read", {0, 0, 0, 100, 100}, {0, 100}},
  };
  for (const Arrivals& c : cases) {
    typematic::Thinner thinner;
    std::vector<int> passed;
    for (int ms : c.at)
      if (thinner.Pass(kRight, ms * 1000LL)) passed.push_back(ms);
    EXPECT_EQ(passed, c.passed) << c.what;
  }
  // Another key in between is no repeat.
  typematic::Thinner thinner;
  EXPECT_TRUE(thinner.Pass(kRight, 0));
  EXPECT_TRUE(thinner.Pass(kLeft, 10000));
  EXPECT_TRUE(thinner.Pass(kRight, 20000));
}

}  // namespace
