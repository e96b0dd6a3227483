// Runs a real program without a terminal and keeps what it writes.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct Captured {
  int exitCode = -1;  // -1: killed or did not end in time
  std::string out, err;
};

// In this process: "NAME=value" sets NAME, a bare "NAME" unsets it.
void ApplyEnv(const std::vector<std::string>& env);

// Where the program's standard output goes: kept in out, to /dev/full
// (every write fails for want of room), or closed.
enum class StdoutTo { Pipe, Full, Closed };

// argv[0] is the program's path. env: "NAME=value" to set, "NAME" to
// unset, for the program only. Standard input is /dev/null.
Captured RunCaptured(const std::vector<std::string>& argv,
                     const std::vector<std::string>& env = {},
                     StdoutTo stdoutTo = StdoutTo::Pipe);
