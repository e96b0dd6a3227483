// Picks the frontend a program runs in and starts it. The options are the
// platform layer's own; the game logic never sees them.
#pragma once

#include <functional>

#include "console/backend.h"
#include "console/ending.h"
#include "console/program.h"

namespace console {

// --help and --version print to stdout and exit 0; anything unknown prints
// a one-line error and the usage to stderr and exits 2, and so does any
// argument after "--", which ends the options. Without an option
// a terminal on stdin and stdout picks the terminal, else a display picks
// the window; with neither the program says so and exits 1. Installed, a
// program with setupFirstWithout runs setup first in the frontend it chose.
// The info stays the program's (see Program()).
Backend* StartFrontend(int argc, char** argv, const ProgramInfo& info);

// A program's whole main: the frontend started inside RunProgram (the
// options' own endings are ProgramEnds too), then the program in it.
inline int RunInFrontend(int argc, char** argv, const ProgramInfo& info,
                         const std::function<void()>& program) {
  return RunProgram([&] {
    ConsoleStart(StartFrontend(argc, argv, info));
    program();
  });
}

}  // namespace console
