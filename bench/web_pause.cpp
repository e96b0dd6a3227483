// PauseMs(100) inside the page, measured with the backend's own clock:
// the overshoot of each of 20 pauses, shown on the screen for
// bench/web_measure.js to read. Not part of the game.
#include <algorithm>
#include <cstdio>

#include "console/backend.h"
#include "console/console.h"
#include "console/frontend/frontend.h"

using namespace console;

int Bench(int argc, char** argv) {
  ProgramInfo info;
  info.name = "web_pause";
  ConsoleStart(StartFrontend(argc, argv, info));
  Backend* clock = ConsoleBackend();
  constexpr int kRuns = 20;
  long long over[kRuns];
  PauseMs(10);
  for (long long& o : over) {
    long long start = clock->NowUs();
    PauseMs(100);
    o = clock->NowUs() - start - 100000;
  }
  std::sort(over, over + kRuns);
  long long sum = 0;
  for (long long o : over) sum += o;
  char line[120];
  std::snprintf(line, sizeof line,
                "pause overshoot us: min %lld median %lld mean %lld max %lld",
                over[0], over[kRuns / 2], sum / kRuns, over[kRuns - 1]);
  WriteLn(line);
  EndProgram(0);
}

int main(int argc, char** argv) {
  return RunProgram([&] { EndProgram(Bench(argc, argv)); });
}
