// The silent speaker parks the audio callback: what the disk audio driver
// records around a park, and that every way out still works from it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "console/sound/sound.h"
#include "console/sound/stream.h"
#include "tests/sound/recording.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLoud = 2000;
constexpr int kA440 = 1193181 / 440;
constexpr double kParkMs = 500;

double Ms(long long samples) { return samples * 1000.0 / kSoundRate; }

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool WaitUntilParked() {
  for (int i = 0; i < 3000 && !SoundParked(); ++i) Sleep(1);
  return SoundParked();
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
  Clock::time_point hush = Clock::now();
  SoundHush();
  EXPECT_LT(MsSince(hush), 20);
  Sleep(100);
  EXPECT_TRUE(SoundParked());
  EXPECT_EQ(SoundSamplesRendered(), parkedAt);

  Clock::time_point close = Clock::now();
  SoundClose();
  EXPECT_LT(MsSince(close), 100);
  std::vector<int16_t> s = ReadSamples(path_);
  std::vector<Sounding> runs = SoundingRuns(s, kLoud);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(runs[0].endMs - runs[0].startMs, 100, 2);
  // Silence from the tone's fade to the end, which is where it parked
  // and the one block that closing woke.
  size_t after = static_cast<size_t>((runs[0].endMs + 1) * kSoundRate / 1000);
  for (size_t i = after; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
  EXPECT_LE(static_cast<long long>(s.size()), parkedAt + 240);
}

TEST_F(SoundIdle, BeepsAfterALongSilenceStartAtOnceAndLastTheirLength) {
  ASSERT_TRUE(WaitUntilParked());
  Sleep(300);
  long long parkedAt = SoundSamplesRendered();
  // Three beeps as the laugh jingle plays them, with real sleeps; each
  // lasts, in the stream, as long as it was on in wall time.
  std::vector<double> on, off;  // ms since the first change
  Clock::time_point start = SetNow(kA440);
  on.push_back(0);
  Sleep(10);
  SoundDelay first = SoundLastDelay();
  Sleep(50);
  for (int beep = 0; beep < 3; ++beep) {
    if (beep > 0) {
      on.push_back(
          std::chrono::duration<double, std::milli>(SetNow(kA440) - start)
              .count());
      Sleep(60);
    }
    off.push_back(
        std::chrono::duration<double, std::milli>(SetNow(0) - start).count());
    Sleep(60);
  }
  // As from a running stream: the first change lands a block and a
  // millisecond past the call, in the second block after waking.
  EXPECT_GE(first.streamMs, 0);
  EXPECT_LT(first.streamMs, 8);
  EXPECT_LT(first.handoverMs, 12);

  WaitForSample(SoundSamplesRendered() + kSoundRate / 10);
  SoundClose();
  std::vector<int16_t> s = ReadSamples(path_);
  std::vector<Sounding> runs = SoundingRuns(s, kLoud);
  ASSERT_EQ(runs.size(), 3u);
  // Nothing stale before it: the stream goes on where it parked, and the
  // tone starts (faded in over a millisecond) where the call's "now" lies,
  // a block and a millisecond on.
  EXPECT_GE(runs[0].startMs, Ms(parkedAt));
  EXPECT_LT(runs[0].startMs - Ms(parkedAt), Ms(240 + 48) + 1);
  // Within 2 ms, give or take the disk driver's clock, a few per cent
  // off the nominal rate, which the stream follows.
  auto near = [](double ms) { return 2 + 0.025 * ms; };
  for (int beep = 0; beep < 3; ++beep) {
    SCOPED_TRACE(testing::Message() << "beep " << beep);
    double length = off[beep] - on[beep];
    EXPECT_NEAR(runs[beep].endMs - runs[beep].startMs, length, near(length));
    if (beep > 0) {
      double gap = on[beep] - off[beep - 1];
      EXPECT_NEAR(runs[beep].startMs - runs[beep - 1].endMs, gap, near(gap));
    }
  }
}

TEST_F(SoundIdle, SilencedWhileParkedTonesStaySilentAndItParksAgain) {
  ASSERT_TRUE(WaitUntilParked());
  Clock::time_point t = Clock::now();
  SoundSilence();
  EXPECT_LT(MsSince(t), 20);
  SoundSet(kA440);
  Sleep(50);
  EXPECT_FALSE(SoundParked());
  ASSERT_TRUE(WaitUntilParked());
  SoundClose();
  EXPECT_TRUE(SoundingRuns(ReadSamples(path_), kLoud).empty());
}

void CloseAndLeave(int) {
  SoundClose();
  _exit(7);
}

TEST(SoundIdleSignal, HandlerThatClosesAParkedStreamEndsInSilence) {
  std::string path = UseAudioDriver("disk");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    signal(SIGTERM, CloseAndLeave);
    SoundOpen();
    SoundSet(kA440);
    WaitForSample(SoundSamplesRendered() + kSoundRate / 10);
    SoundSet(0);
    char c = WaitUntilParked() ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  ASSERT_EQ(c, 'y');
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  std::vector<int16_t> s = ReadSamples(path);
  unlink(path.c_str());
  ASSERT_EQ(SoundingRuns(s, kLoud).size(), 1u);
  for (size_t i = s.size() - 512; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
}

}  // namespace
