// Drives the terminal backend for bench/measure.sh: pause precision, the
// bytes of one-cell frames and of chapter 2's drive. Not part of the game.
#include <time.h>

#include <cstdio>
#include <cstring>

#include "bench/fill_screen.h"
#include "console/console.h"
#include "console/terminal/terminal.h"
#include "game/chapters.h"

using namespace console;

namespace {

long long NowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

}  // namespace

int Bench(int argc, char** argv) {
  if (argc < 2) return 2;
  ConsoleStart(StartTerminal());
  FillScreen();
  if (std::strcmp(argv[1], "pause") == 0 && argc >= 3) {
    PauseMs(10);
    long long over[50];
    for (long long& o : over) {
      long long t0 = NowNs();
      PauseMs(100);
      o = NowNs() - t0 - 100000000LL;
    }
    if (FILE* f = std::fopen(argv[2], "w")) {
      for (long long o : over) std::fprintf(f, "%lld\n", o);
      std::fclose(f);
    }
  } else if (std::strcmp(argv[1], "frame") == 0) {
    // After the first key the cursor moves; each key after that makes a
    // frame that changes one cell.
    GetKey();
    MoveTo(10, 5);
    GetKey();
    WriteChar('X');  // typed at the cursor, as ReadLine echoes
    GetKey();
    ScreenCells()[(12 * 80 + 40) * 2] = 'Y';  // elsewhere, another colour
    ScreenCells()[(12 * 80 + 40) * 2 + 1] = 0x1e;
    GetKey();
    // The cell right of the cursor, in yet another colour.
    ScreenCells()[(4 * 80 + 11) * 2] = 'Z';
    ScreenCells()[(4 * 80 + 11) * 2 + 1] = 0x4f;
    GetKey();
  } else if (std::strcmp(argv[1], "drive") == 0) {
    // The question, the passage, then the car's 57 frames.
    Chapter02Sofa();
    GetKey();
  }
  EndProgram(0);
}

int main(int argc, char** argv) {
  return RunProgram([&] { EndProgram(Bench(argc, argv)); });
}
