// What the SDL sound path really writes, recorded through SDL's disk
// audio driver and measured.
#include "console/sound/sound.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "console/sound/stream.h"
#include "tests/sound/recording.h"

using namespace console;

namespace {

constexpr int kLoud = 2000;  // well above nothing, well below the level

// The division drops the remainder, so the pitch that sounds is a little off the one asked for. Hz
// gives the pitch that belongs to the rounded divisor, and the measurements are compared with
// that.
int Divisor(int hz) { return kTimerClockHz / hz; }
double Hz(int hz) { return double{kTimerClockHz} / Divisor(hz); }

class SoundFile : public testing::Test {
 protected:
  // Sets the path without opening the sound, so each test opens it itself; the signal test does so
  // in a forked child.
  void SetUp() override { path_ = UseAudioDriver("disk"); }
  void TearDown() override {
    // Most tests have closed the sound already; closing twice is allowed, as
    // ToneLeftOnAtTheEndIsSilencedBeforeClosing checks.
    SoundClose();
    unlink(path_.c_str());
  }
  // Schedules (ms from now + a safe lead, divisor) changes exactly.
  long long Schedule(const std::vector<std::pair<double, int>>& steps) {
    // A quarter of a second ahead of what has been rendered, so the changes are queued before the
    // stream gets to them. The result is the sample of the last step, or the base when there are
    // no steps.
    long long base = SoundSamplesRendered() + kSoundRate / 4;
    long long end = base;
    for (auto [ms, divisor] : steps) {
      long long at = base + std::llround(ms * kSoundRate / 1000);
      SoundSetAtSample(static_cast<double>(at), divisor);
      end = at;
    }
    return end;
  }
  // Waits a tenth of a second past the last change, so that the silence after it is recorded too,
  // and closes before reading so that the file is complete.
  std::vector<int16_t> Finish(long long end) {
    WaitForSample(end + kSoundRate / 10);
    SoundClose();
    return ReadSamples(path_);
  }
  std::string path_;
};

TEST_F(SoundFile, LaughJingleHasItsBeepsTripletsAndSilence) {
  SoundOpen();
  ASSERT_TRUE(SoundActive());
  // Beeps start at 0, 120 and 240 ms and last 60. The twelve tones of 25 ms follow from 360 to 660
  // without a pause, so they form one run and the file has four.
  std::vector<std::pair<double, int>> steps;
  double t = 0;
  for (int beep = 0; beep < 3; ++beep) {
    steps.push_back({t, Divisor(100)});
    steps.push_back({t + 60, 0});
    t += 120;
  }
  for (int triplet = 0; triplet < 4; ++triplet)
    for (int hz : {7500, 5000, 2500}) {
      steps.push_back({t, Divisor(hz)});
      t += 25;
    }
  steps.push_back({t, 0});
  std::vector<int16_t> s = Finish(Schedule(steps));

  std::vector<Sounding> runs = SoundingRuns(s, kLoud);
  ASSERT_EQ(runs.size(), 4u);
  for (int beep = 0; beep < 3; ++beep) {
    SCOPED_TRACE(testing::Message() << "beep " << beep);
    EXPECT_NEAR(runs[beep].endMs - runs[beep].startMs, 60, 2);
    // For the last beep this is the pause before the triplets, which are runs[3].
    EXPECT_NEAR(runs[beep + 1].startMs - runs[beep].endMs, 60, 2);
    std::vector<Tone> tone = SplitTones(s, runs[beep], {Hz(100)});
    ASSERT_EQ(tone.size(), 1u);
    EXPECT_NEAR(tone[0].hz, Hz(100), Hz(100) * 0.01);
  }
  std::vector<double> cymbal = {Hz(7500), Hz(5000), Hz(2500)};
  std::vector<Tone> tones = SplitTones(s, runs[3], cymbal);
  ASSERT_EQ(tones.size(), 12u);
  for (size_t k = 0; k < tones.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "tone " << k);
    EXPECT_NEAR(tones[k].endMs - tones[k].startMs, 25, 2);
    EXPECT_NEAR(tones[k].hz, cymbal[k % 3], cymbal[k % 3] * 0.01);
  }
  // Silence after the last tone, to the end of the file.
  size_t after = static_cast<size_t>((runs[3].endMs + 1) * kSoundRate / 1000);
  for (size_t i = after; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
}

TEST_F(SoundFile, PitchesFromLowestToAboveHearing) {
  struct Case {
    int hz;
    // False where the recording must stay silent: such a case leaves no run, so the cases and the
    // runs are counted separately below.
    bool heard;
  };
  const Case cases[] = {{19, true},    {100, true},   {440, true},
                        {2500, true},  {7500, true},  {11000, true},
                        {20000, true}, {30000, false}};
  SoundOpen();
  std::vector<std::pair<double, int>> steps;
  double t = 0;
  for (const Case& c : cases) {
    steps.push_back({t, Divisor(c.hz)});
    // 300 ms holds more than five periods of the lowest pitch, 19 Hz, enough to measure it; the
    // 100 ms after it keeps the runs apart.
    steps.push_back({t + 300, 0});
    t += 400;
  }
  std::vector<int16_t> s = Finish(Schedule(steps));

  std::vector<Sounding> runs = SoundingRuns(s, kLoud);
  size_t heard = 0;
  for (const Case& c : cases) heard += c.heard;
  ASSERT_EQ(runs.size(), heard);
  size_t r = 0;
  for (const Case& c : cases) {
    if (!c.heard) continue;
    SCOPED_TRACE(testing::Message() << c.hz << " Hz");
    EXPECT_NEAR(runs[r].endMs - runs[r].startMs, 300, 2);
    std::vector<Tone> tone = SplitTones(s, runs[r], {Hz(c.hz)});
    ASSERT_EQ(tone.size(), 1u);
    EXPECT_NEAR(tone[0].hz, Hz(c.hz), Hz(c.hz) * 0.01);
    ++r;
  }
}

TEST_F(SoundFile, ToneStartsAndStopsSoftlyAtAModerateLevel) {
  SoundOpen();
  std::vector<int16_t> s = Finish(
      Schedule({{0, Divisor(100)}, {100, 0}, {150, Divisor(1000)}, {250, 0}}));
  std::vector<Sounding> runs = SoundingRuns(s, kLoud);
  ASSERT_EQ(runs.size(), 2u);
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  // The peak must lie between 1638 and 10922 of the 32767 a sample can hold.
  EXPECT_GT(peak, 32767 / 20);
  EXPECT_LT(peak, 32767 / 3);
  // No step at either edge: from a tenth to nine tenths of the peak takes
  // at least half a millisecond, on the way up and down.
  const double soft = 0.5;
  for (const Sounding& run : runs) {
    // Two milliseconds wider on both sides, because a run starts and ends at the threshold and the
    // fade reaches beyond it. The lead in Schedule keeps the start from going below zero.
    size_t a = static_cast<size_t>((run.startMs - 2) * kSoundRate / 1000);
    size_t b = static_cast<size_t>((run.endMs + 2) * kSoundRate / 1000);
    // b and a stand for not found yet. The up marks take the first sample above their level, the
    // down marks keep the last one.
    size_t upLow = b, upHigh = b, downHigh = a, downLow = a;
    for (size_t i = a; i < b; ++i) {
      int v = std::abs(s[i]);
      if (v > peak / 10 && upLow == b) upLow = i;
      if (v > peak * 9 / 10 && upHigh == b) upHigh = i;
      if (v > peak / 10) downLow = i;
      if (v > peak * 9 / 10) downHigh = i;
    }
    EXPECT_GE((upHigh - upLow) * 1000.0 / kSoundRate, soft);
    EXPECT_GE((downLow - downHigh) * 1000.0 / kSoundRate, soft);
  }
}

TEST_F(SoundFile, ToneLeftOnAtTheEndIsSilencedBeforeClosing) {
  SoundOpen();
  SoundSet(Divisor(440));
  WaitForSample(SoundSamplesRendered() + kSoundRate / 5);
  SoundClose();
  SoundClose();
  // If this call still played, it would add a second run or spoil the silence at the end.
  SoundSet(Divisor(880));  // after the end: ignored
  EXPECT_FALSE(SoundActive());
  std::vector<int16_t> s = ReadSamples(path_);
  ASSERT_EQ(SoundingRuns(s, kLoud).size(), 1u);
  // Without this, size() - 512 would wrap around for a short file, as size_t has no negative
  // values.
  ASSERT_GT(s.size(), 512u);
  for (size_t i = s.size() - 512; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
}

TEST_F(SoundFile, SilenceFromACrashHandlerHoldsToTheEnd) {
  SoundOpen();
  SoundSet(Divisor(440));
  WaitForSample(SoundSamplesRendered() + kSoundRate / 10);
  // From here on neither an immediate nor a scheduled change may sound, so the 440 Hz tone remains
  // the single run.
  SoundSilence();
  SoundSet(Divisor(880));
  long long later = SoundSamplesRendered() + kSoundRate / 10;
  SoundSetAtSample(static_cast<double>(later), Divisor(1000));
  WaitForSample(later + kSoundRate / 10);
  EXPECT_TRUE(SoundActive());  // the device is left to the process's end
  // The stream is already past the sample this waits for, so it closes at once.
  std::vector<int16_t> s = Finish(0);
  EXPECT_EQ(SoundingRuns(s, kLoud).size(), 1u);
}

// _exit skips the destructors and the rest of the test program in the child. Status 7 shows that
// the handler ran to its end.
void CloseAndLeave(int) {
  SoundClose();
  _exit(7);
}

TEST_F(SoundFile, SignalHandlerThatClosesLeavesSilence) {
  struct Case {
    int sig;
    bool parked;  // the tone over and the stream parked by then
  } cases[] = {
      {SIGTERM, false}, {SIGHUP, false}, {SIGINT, false}, {SIGTERM, true}};
  for (auto [sig, parked] : cases) {
    SCOPED_TRACE(testing::Message() << sig << (parked ? " parked" : ""));
    // The child writes to this pipe once its tone has played, and in the parked case once the
    // stream has parked, so the signal can't arrive before the state under test.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
      signal(sig, CloseAndLeave);
      SoundOpen();
      SoundSet(Divisor(440));
      WaitForSample(SoundSamplesRendered() + kSoundRate / 10);
      if (parked) SoundSet(0);
      char c = SoundActive() && (!parked || WaitUntilParked()) ? 'y' : 'n';
      if (write(ready[1], &c, 1) != 1) _exit(1);
      for (;;) pause();
    }
    // With the parent's copy of the writing end closed, read returns 0 when the child dies early
    // instead of waiting for ever.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    ASSERT_EQ(c, 'y');
    kill(child, sig);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by the signal itself would not count as exited.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    std::vector<int16_t> s = ReadSamples(path_);
    // The four children record to the same path, so a single run also depends on each opening
    // starting the file anew.
    ASSERT_EQ(SoundingRuns(s, kLoud).size(), 1u);
    for (size_t i = s.size() - 512; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
  }
}

TEST(SoundWithoutDevice, PlaysThroughSilentlyAndSaysNothing) {
  for (const char* driver : {"dummy", "no_such_driver"}) {
    SCOPED_TRACE(driver);
    UseAudioDriver(driver);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    SoundOpen();
    for (int i = 0; i < 3; ++i) {
      SoundSet(Divisor(100));
      SoundSet(0);
    }
    for (int i = 0; i < 4; ++i)
      for (int hz : {7500, 5000, 2500}) SoundSet(Divisor(hz));
    SoundSet(0);
    SoundClose();
    SoundClose();
    // Fetching the output also ends the capture, which has to happen before the next driver starts
    // a new one.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(SoundActive());
  }
}

}  // namespace
