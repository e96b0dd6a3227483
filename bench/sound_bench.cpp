// Measures the SDL speaker: delay from a tone change to its first samples,
// and CPU used while a tone plays. Runs on whatever SDL_AUDIODRIVER says.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "console/sound.h"
#include "console/sound_stream.h"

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

}  // namespace

int main() {
  SoundOpen();
  if (!SoundActive()) {
    std::printf("sound: no audio device opened (silent)\n");
    return 0;
  }
  Sleep(200);
  std::vector<double> stream, handover;
  const int divisors[] = {11931, 159, 238, 477, 2711};
  for (int i = 0; i < 100; ++i) {
    SoundSet(divisors[i % 5]);
    Sleep(7 + (i * 7) % 23);  // off the block rhythm
    SoundDelay d = SoundLastDelay();
    if (d.streamMs >= 0) stream.push_back(d.streamMs);
    if (d.handoverMs >= 0) handover.push_back(d.handoverMs);
  }
  auto report = [](const char* what, std::vector<double> v) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v) sum += x;
    std::printf("sound: %s  min %.2f  mean %.2f  max %.2f ms (%zu changes)\n",
                what, v.front(), sum / v.size(), v.back(), v.size());
  };
  report("change -> first new sample in stream", stream);
  report("change -> block handed to driver    ", handover);

  SoundSet(2711);  // 440 Hz
  double cpu0 = CpuSeconds();
  auto t0 = std::chrono::steady_clock::now();
  Sleep(10000);
  double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0)
          .count();
  double cpu = CpuSeconds() - cpu0;
  std::printf("sound: 10 s tone  CPU %.3f s = %.2f %% of one core\n", cpu,
              100 * cpu / wall);
  SoundClose();
  return 0;
}
