// Whether a program the tests run is installed, so that a test without it
// skips with a word instead of failing.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
      return true;
  return false;
}
