// The real-terminal backend.
#pragma once

#include "console/backend.h"

// Checks for a terminal (one line on stderr naming the program, by default
// as the program info does, and exit code 1, without one), takes over the
// terminal, installs the signal handlers and opens sound.
Backend* StartTerminal(const char* name = nullptr);
