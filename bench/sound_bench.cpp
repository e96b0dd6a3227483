// Measures the SDL speaker: delay from a tone change to its first samples,
// from a running stream and from one parked after a silence, and CPU used
// while a tone plays and while the speaker is silent. Runs on whatever
// SDL_AUDIODRIVER says.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "console/sound/sound.h"
#include "console/sound/stream.h"
#include "tests/sound/recording.h"

namespace {

double CpuSeconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The laugh jingle as the game plays it: tone changes, then real sleeps.
void PlayJingle() {
  auto t = std::chrono::steady_clock::now();
  auto step = [&](int divisor, int ms) {
    SoundSet(divisor);
    t += std::chrono::milliseconds(ms);
    std::this_thread::sleep_until(t);
  };
  for (int beep = 0; beep < 3; ++beep) {
    step(kTimerClockHz / 100, 60);
    step(0, 60);
  }
  for (int triplet = 0; triplet < 4; ++triplet)
    for (int hz : {7500, 5000, 2500}) step(kTimerClockHz / hz, 25);
  step(0, 50);
}

// Worst duration and pitch errors of the jingle in runs (its four).
// clock: the device's samples a second; durations are also given in its
// time, the time a listener hears.
void MeasureJingle(const std::vector<int16_t>& s, std::vector<Sounding> runs,
                   double clock, const char* when) {
  double worstMs = 0, worstDeviceMs = 0, worstPitch = 0;
  auto check = [&](double ms, double want, double hz, double wantHz) {
    worstMs = std::max(worstMs, std::fabs(ms - want));
    worstDeviceMs =
        std::max(worstDeviceMs, std::fabs(ms * kSoundRate / clock - want));
    if (wantHz > 0)
      worstPitch = std::max(worstPitch, std::fabs(hz / wantHz - 1) * 100);
  };
  double low = double{kTimerClockHz} / (kTimerClockHz / 100);
  for (int beep = 0; beep < 3; ++beep) {
    std::vector<Tone> t = SplitTones(s, runs[beep], {low});
    check(runs[beep].endMs - runs[beep].startMs, 60, t[0].hz, low);
    check(runs[beep + 1].startMs - runs[beep].endMs, 60, 0, 0);
  }
  std::vector<double> high;
  for (int hz : {7500, 5000, 2500})
    high.push_back(double{kTimerClockHz} / (kTimerClockHz / hz));
  std::vector<Tone> t = SplitTones(s, runs[3], high);
  for (size_t k = 0; k < t.size(); ++k)
    check(t[k].endMs - t[k].startMs, 25, t[k].hz, high[k % 3]);
  std::printf(
      "sound: jingle %s, real sleeps  %zu high tones (12 wanted), "
      "worst pitch error %.3f %%\n"
      "sound: jingle %s, worst duration error %.2f ms in samples at 48000, "
      "%.2f ms in device time\n",
      when, t.size(), worstPitch, when, worstMs, worstDeviceMs);
}

struct Delays {
  std::vector<double> stream, handover;
  void Add(SoundDelay d) {
    if (d.streamMs >= 0) stream.push_back(d.streamMs);
    if (d.handoverMs >= 0) handover.push_back(d.handoverMs);
  }
  void Report(const char* from) const {
    auto report = [from](const char* what, std::vector<double> v) {
      if (v.empty()) return;
      std::sort(v.begin(), v.end());
      double sum = 0;
      for (double x : v) sum += x;
      std::printf(
          "sound: %s, %s  min %.2f  mean %.2f  max %.2f ms (%zu changes)\n",
          from, what, v.front(), sum / v.size(), v.back(), v.size());
    };
    report("change -> first new sample in stream", stream);
    report("change -> block handed to driver    ", handover);
  }
};

// CPU over seconds of whatever the speaker does now.
void ReportCpu(const char* what, int seconds) {
  double cpu0 = CpuSeconds();
  auto t0 = std::chrono::steady_clock::now();
  Sleep(seconds * 1000);
  double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0)
          .count();
  double cpu = CpuSeconds() - cpu0;
  std::printf("sound: %d s %s  CPU %.3f s = %.3f %% of one core\n", seconds,
              what, cpu, 100 * cpu / wall);
}

}  // namespace

int main() {
  SoundOpen();
  if (!SoundActive()) {
    std::printf("sound: no audio device opened (silent)\n");
    return 0;
  }
  Sleep(200);
  const int divisors[] = {11931, 159, 238, 477, 2711};
  Delays running;
  for (int i = 0; i < 100; ++i) {
    SoundSet(divisors[i % 5]);
    Sleep(7 + (i * 7) % 23);  // off the block rhythm
    running.Add(SoundLastDelay());
  }
  running.Report("running");
  // From a parked stream: a change after the silence that parked it.
  SoundSet(0);
  Delays parked;
  for (int i = 0; i < 10 && WaitUntilParked(); ++i) {
    Sleep(7 + (i * 7) % 23);
    SoundSet(divisors[i % 5]);
    Sleep(20);
    parked.Add(SoundLastDelay());
    SoundSet(0);
  }
  parked.Report("parked ");

  SoundSet(2711);  // 440 Hz
  long long samples0 = SoundSamplesRendered();
  auto t0 = std::chrono::steady_clock::now();
  ReportCpu("tone              ", 10);
  double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0)
          .count();
  // Real-time durations in the stream follow the device's clock.
  double clock = (SoundSamplesRendered() - samples0) / wall;
  std::printf("sound: device clock  %.0f samples a second (48000 nominal)\n",
              clock);
  SoundSet(0);
  Sleep(200);
  PlayJingle();
  if (WaitUntilParked()) {
    ReportCpu("silence, parked   ", 10);
    PlayJingle();
  }
  Sleep(100);
  SoundClose();
  if (const char* path = std::getenv("SDL_DISKAUDIOFILE"))
    if (std::string(std::getenv("SDL_AUDIODRIVER") ?: "") == "disk") {
      std::vector<int16_t> s = ReadSamples(path);
      std::vector<Sounding> runs = SoundingRuns(s, 2000);
      if (runs.size() < 8) return 0;
      MeasureJingle(s, {runs.end() - 8, runs.end() - 4}, clock, "running");
      MeasureJingle(s, {runs.end() - 4, runs.end()}, clock, "parked ");
    }
  return 0;
}
