// Where the tests make their temporary files and directories: in $TMPDIR
// when it is set, as mktemp(1) does, else in /tmp.
#pragma once

#include <cstdlib>
#include <string>

// A pattern for mkdtemp or mkstemp: <dir>/<prefix>-XXXXXX.
inline std::string TempPattern(const std::string& prefix) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + prefix + "-XXXXXX";
}
