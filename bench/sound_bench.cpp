// Measures the SDL speaker: delay from a tone change to its first samples,
// from a running stream and from one parked after a silence, and CPU used
// while a tone plays and while the speaker is silent. Runs on whatever
// SDL_AUDIODRIVER says.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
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

using namespace console;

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

// When the device took its blocks: a thread notes each step of the
// rendered count as it comes.
class StreamClock {
 public:
  void Start() {
    stop_ = false;
    thread_ = std::thread([this] {
      long long last = -1;
      while (!stop_) {
        long long n = SoundSamplesRendered();
        if (n != last) {
          steps_.push_back({NowSeconds(), n});
          last = n;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  }
  void Stop() {
    stop_ = true;
    thread_.join();
  }
  // The device's samples a second while it rendered from..to, and how
  // many of its blocks came more than 1 ms later than it usually takes.
  double Rate(long long from, long long to, int& late) const {
    std::vector<std::pair<double, double>> xy;
    std::vector<double> periods;
    for (size_t i = 0; i < steps_.size(); ++i) {
      if (steps_[i].samples < from || steps_[i].samples > to) continue;
      xy.push_back({steps_[i].t, double(steps_[i].samples)});
      if (xy.size() > 1) periods.push_back(steps_[i].t - steps_[i - 1].t);
    }
    std::vector<double> sorted = periods;
    std::sort(sorted.begin(), sorted.end());
    late = 0;
    for (double p : periods) late += p > sorted[sorted.size() / 2] + 0.001;
    double mx = 0, my = 0, sxy = 0, sxx = 0;
    for (auto [x, y] : xy) mx += x, my += y;
    mx /= xy.size();
    my /= xy.size();
    for (auto [x, y] : xy)
      sxy += (x - mx) * (y - my), sxx += (x - mx) * (x - mx);
    return sxy / sxx;
  }

 private:
  static double NowSeconds() {
    return std::chrono::duration<double>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  struct Step {
    double t;
    long long samples;
  };
  std::vector<Step> steps_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The jingle's beeps, gaps, high block and high tones in the device's
// own time (its samples over its own rate while it played them), and the
// worst errors. Sounds are measured between the midpoints of their 1 ms
// fades: from half the level up to half the level down.
// s: the recording from stream position from on.
void MeasureJingle(const std::vector<int16_t>& s, long long from,
                   const StreamClock& clock, const char* when) {
  int level = 0;
  for (int16_t v : s) level = std::max(level, std::abs(int(v)));
  std::vector<Sounding> runs = SoundingRuns(s, level / 2);
  if (runs.size() < 4) return;
  runs.erase(runs.begin(), runs.end() - 4);
  const double kMs = 1000.0 / kSoundRate;
  int late = 0;
  double rate = clock.Rate(from + std::llround(runs[0].startMs / kMs) - 240,
                           from + std::llround(runs[3].endMs / kMs), late);
  auto device = [&](double ms) { return ms * kSoundRate / rate; };
  double worst = 0, worstHigh = 0, worstPitch = 0;
  std::string beeps, gaps;
  auto check = [&](double ms, double want) {
    worst = std::max(worst, std::fabs(device(ms) - want));
  };
  double low = double{kTimerClockHz} / (kTimerClockHz / 100);
  for (int beep = 0; beep < 3; ++beep) {
    double on = runs[beep].endMs - runs[beep].startMs;
    double off = runs[beep + 1].startMs - runs[beep].endMs;
    check(on, 60);
    check(off, 60);
    beeps += " " + std::to_string(device(on)).substr(0, 5);
    gaps += " " + std::to_string(device(off)).substr(0, 5);
    std::vector<Tone> t = SplitTones(s, runs[beep], {low});
    worstPitch = std::max(worstPitch, std::fabs(t[0].hz / low - 1) * 100);
  }
  double block = runs[3].endMs - runs[3].startMs;
  check(block, 300);
  std::vector<double> high;
  for (int hz : {7500, 5000, 2500})
    high.push_back(double{kTimerClockHz} / (kTimerClockHz / hz));
  std::vector<Tone> t = SplitTones(s, runs[3], high);
  for (size_t k = 0; k < t.size(); ++k) {
    worstHigh =
        std::max(worstHigh, std::fabs(device(t[k].endMs - t[k].startMs) - 25));
    worstPitch =
        std::max(worstPitch, std::fabs(t[k].hz / high[k % 3] - 1) * 100);
  }
  std::printf(
      "sound: jingle %s, device %.0f samples a second, %d of its blocks "
      "late (by > 1 ms)\n"
      "sound: jingle %s, beeps%s  gaps%s  high block %.2f ms "
      "(%zu high tones)\n"
      "sound: jingle %s, worst error of beeps, gaps and block %.2f ms, of "
      "high tones (split at zero crossings) %.2f ms, of pitch %.3f %%\n",
      when, rate, late, when, beeps.c_str(), gaps.c_str(), device(block),
      t.size(), when, worst, worstHigh, worstPitch);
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
  // The jingle from a running stream, then from a parked one: the first
  // beep wakes it.
  StreamClock fromRunning, fromParked;
  fromRunning.Start();
  long long start = SoundSamplesRendered();
  PlayJingle();
  Sleep(100);
  long long end = SoundSamplesRendered();
  fromRunning.Stop();
  bool parks = WaitUntilParked();
  if (parks) {
    ReportCpu("silence, parked   ", 10);
    fromParked.Start();
    PlayJingle();
    Sleep(100);
    fromParked.Stop();
  }
  SoundClose();
  const char* path = std::getenv("SDL_DISKAUDIOFILE");
  if (!path || std::string(std::getenv("SDL_AUDIODRIVER") ?: "") != "disk")
    return 0;
  std::vector<int16_t> s = ReadSamples(path);
  if (end > static_cast<long long>(s.size())) return 0;
  MeasureJingle({s.begin() + start, s.begin() + end}, start, fromRunning,
                "running");
  if (parks)
    MeasureJingle({s.begin() + end, s.end()}, end, fromParked, "parked ");
  return 0;
}
