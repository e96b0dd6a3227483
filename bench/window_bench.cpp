// Measures the window backend for bench/window_measure.sh: start to the
// first frame, a one-cell change to its frame, CPU while waiting for a key
// with the cursor blinking and with nothing blinking, peak memory.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/fill_screen.h"
#include "console/backend.h"
#include "console/console.h"
#include "console/window/window.h"

using namespace console;

namespace {

long long NowUs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

long long CpuUs() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000LL +
         u.ru_utime.tv_usec + u.ru_stime.tv_usec;
}

// CPU share of one core while waiting seconds for a key nobody types.
double IdleCpuPercent(int seconds) {
  long long cpu = CpuUs(), t = NowUs();
  WaitForKeyMs(seconds * 1000L);
  return 100.0 * (CpuUs() - cpu) / (NowUs() - t);
}

}  // namespace

int Bench() {
  long long start = NowUs();
  std::string error;
  Backend* window =
      StartWindow("Snorkade bench", "org.snorkade.Snorkade", nullptr, error);
  if (!window) {
    std::fprintf(stderr, "window_bench: %s\n", error.c_str());
    return 1;
  }
  ConsoleStart(window);
  FillScreen();
  window->Present(ConsoleScreen());
  long long firstFrame = NowUs() - start;
  KeyReady();  // let the window system settle

  // One cell changes, the frame goes out; the cursor hidden so only the
  // change is drawn.
  SetCursorType(0x20, 0x20);
  std::vector<long long> cell;
  for (int i = 0; i < 200; ++i) {
    ScreenCells()[(12 * 80 + 40) * 2] = 'A' + i % 26;
    long long t = NowUs();
    window->Present(ConsoleScreen());
    cell.push_back(NowUs() - t);
  }
  std::sort(cell.begin(), cell.end());

  SetCursorType(0x10, 0x11);
  double blinking = IdleCpuPercent(10);
  SetCursorType(0x20, 0x20);
  double still = IdleCpuPercent(10);
  rusage u;
  getrusage(RUSAGE_SELF, &u);

  std::printf("start to first frame: %.1f ms\n", firstFrame / 1000.0);
  std::printf("one-cell change to frame: median %.3f ms, max %.3f ms\n",
              cell[cell.size() / 2] / 1000.0, cell.back() / 1000.0);
  std::printf("CPU waiting 10 s, cursor blinking: %.3f %%\n", blinking);
  std::printf("CPU waiting 10 s, nothing blinking: %.3f %%\n", still);
  std::printf("peak RSS: %ld KiB\n", u.ru_maxrss);
  // A window keeps a last screen nobody has read; this one is done.
  ClearWindow();
  EndProgram(0);
}

int main() {
  return RunProgram([&] { EndProgram(Bench()); });
}
