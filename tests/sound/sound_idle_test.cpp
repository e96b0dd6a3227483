// The silent speaker parks the audio callback: what the disk audio driver
// records around a park, and that the ways out still work from it (the
// signal handler's is with the others in sound_test.cpp).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "console/sound/sound.h"
#include "console/sound/stream.h"
#include "tests/sound/recording.h"

using namespace console;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLoud = 2000;
constexpr int kA440 = kTimerClockHz / 440;
constexpr double kParkMs = 500;

double Ms(long long samples) { return samples * 1000.0 / kSoundRate; }
double Samples(double ms) { return ms * kSoundRate / 1000; }

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// SoundSet, and when it was called.
Clock::time_point SetNow(int divisor) {
  Clock::time_point before = Clock::now();
  SoundSet(divisor);
  return before + (Clock::now() - before) / 2;
}

class SoundIdle : public testing::Test {
 protected:
  void SetUp() override {
    path_ = UseAudioDriver("disk");
    SoundOpen();
    ASSERT_TRUE(SoundActive());
  }
  void TearDown() override {
    SoundClose();
    unlink(path_.c_str());
  }
  std::string path_;
};

TEST_F(SoundIdle, ParksAfterHalfASecondOfSilenceAndRendersNothingThen) {
  long long on = SoundSamplesRendered() + kSoundRate / 10;
  SoundSetAtSample(static_cast<double>(on), kA440);
  SoundSetAtSample(static_cast<double>(on + kSoundRate / 10), 0);
  ASSERT_TRUE(WaitUntilParked());
  long long parkedAt = SoundSamplesRendered();
  EXPECT_GE(Ms(parkedAt - on - kSoundRate / 10), kParkMs);

  // Neither the wait nor a speaker-off nor a hush wakes it.
  Sleep(300);
  SoundSet(0);
  // Parked, nothing waits for the silence to reach the device, which
  // would take a quarter of a second at most.
  Clock::time_point hush = Clock::now();
  SoundHush();
  EXPECT_LT(MsSince(hush), 150);
  Sleep(100);
  EXPECT_TRUE(SoundParked());
  EXPECT_EQ(SoundSamplesRendered(), parkedAt);

  SoundClose();  // wakes the callback, or SDL's close would wait for ever
  std::vector<int16_t> s = ReadSamples(path_);
  std::vector<Sounding> runs = SoundingRuns(s, kLoud);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(runs[0].endMs - runs[0].startMs, 100, 2);
  // Silence from the tone's fade to the end, which is where it parked
  // and the block or two that closing woke.
  size_t after = static_cast<size_t>((runs[0].endMs + 1) * kSoundRate / 1000);
  for (size_t i = after; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
  EXPECT_LE(static_cast<long long>(s.size()), parkedAt + 3 * 240);
}

// Lengths are the device's: SDL's disk driver sleeps a fixed time a
// block, so it takes its samples at its own pace, under load slower than
// the clock, and with a longer sleep much slower.
TEST_F(SoundIdle, ToneAfterALongSilenceStartsOnTimeAndLastsItsLength) {
  const char* given = std::getenv("SDL_DISKAUDIODELAY");
  const std::string asGiven = given ? given : "";
  for (const char* delay : {"as given", "8"}) {
    SCOPED_TRACE(std::string("SDL_DISKAUDIODELAY ") + delay);
    SoundClose();
    if (std::isdigit(*delay)) setenv("SDL_DISKAUDIODELAY", delay, 1);
    Clock::time_point opened = Clock::now();
    SoundOpen();
    if (given) {
      setenv("SDL_DISKAUDIODELAY", asGiven.c_str(), 1);
    } else {
      unsetenv("SDL_DISKAUDIODELAY");
    }
    ASSERT_TRUE(SoundActive());
    ASSERT_TRUE(WaitUntilParked());
    // Stream samples a nominal one, while the device ran.
    double pace = SoundSamplesRendered() / Samples(MsSince(opened));
    // A change from the game, stamped with wall time.
    Sleep(300);
    long long firstPark = SoundSamplesRendered();
    Clock::time_point on = SetNow(kA440);
    Sleep(60);
    long long took = SoundSamplesRendered() - firstPark;
    double wallMs = MsSince(on);
    SoundSet(0);
    // One placed at exact stream positions, timed from the park.
    ASSERT_TRUE(WaitUntilParked());
    Sleep(300);
    long long secondPark = SoundSamplesRendered();
    long long at = secondPark + kSoundRate / 100;
    SoundSetAtSample(static_cast<double>(at), kA440);
    SoundSetAtSample(static_cast<double>(at + kSoundRate * 60 / 1000), 0);
    WaitForSample(at + kSoundRate / 10);
    SoundClose();

    std::vector<int16_t> s = ReadSamples(path_);
    std::vector<Sounding> runs = SoundingRuns(s, kLoud);
    ASSERT_EQ(runs.size(), 2u);
    // Nothing stale before it: the stream goes on where it parked, and
    // the tone starts (faded in over a millisecond) where the call's
    // "now" lies, a block and a millisecond on.
    EXPECT_GE(runs[0].startMs, Ms(firstPark));
    EXPECT_LT(runs[0].startMs, Ms(firstPark + 240 + 48) + 1);
    // It lasts what the device took meanwhile (to a block: the off lands
    // in the block after the latest), or, where the device was held up
    // and the stream has not followed yet, what its pace makes of the
    // wall time.
    double length = runs[0].endMs - runs[0].startMs;
    double byPace = wallMs * pace;
    EXPECT_GE(length, std::min(Ms(took - 240), byPace) - 0.5);
    EXPECT_LE(length, std::max(Ms(took), byPace) + 0.5);
    EXPECT_NEAR(runs[1].startMs, Ms(at), 0.5);
    EXPECT_NEAR(runs[1].endMs - runs[1].startMs, 60, 2);
  }
}

TEST_F(SoundIdle, SilencedWhileParkedTonesStaySilentAndItParksAgain) {
  ASSERT_TRUE(WaitUntilParked());
  Clock::time_point t = Clock::now();
  SoundSilence();
  EXPECT_LT(MsSince(t), 150);
  SoundSet(kA440);
  Sleep(50);
  EXPECT_FALSE(SoundParked());
  ASSERT_TRUE(WaitUntilParked());
  SoundClose();
  EXPECT_TRUE(SoundingRuns(ReadSamples(path_), kLoud).empty());
}

}  // namespace
