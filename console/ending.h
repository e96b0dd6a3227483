// How a program ends, as a value: thrown where it ends (EndProgram, a
// runtime error, Ctrl-Break, a hang-up or SIGTERM the backend noticed)
// and caught once, in RunProgram, so that every destructor on the way
// runs and the backend restores what it changed in one place.
#pragma once

#include <functional>
#include <string>

namespace console {

enum class ExitKind {
  Normal,        // EndProgram or the end of the program
  Break,         // Ctrl-Break: exit code 255
  RuntimeError,  // message goes to stdout after the terminal is restored
  Signal,        // a hang-up or SIGTERM: code 128 + signal, dies of it
};

struct ProgramEnd {
  int code = 0;
  ExitKind kind = ExitKind::Normal;
  std::string message;
};

// Ends the program with end: throws it. The page, built without
// WebAssembly's exceptions, ends at once instead, as RunProgram would.
[[noreturn]] void EndWith(ProgramEnd end);

// The whole of a main: runs program (its start included), then ends it
// as it ended, through the backend if one was started. Returns the exit
// code for main to return; a signal's end dies of that signal instead.
int RunProgram(const std::function<void()>& program);

}  // namespace console
