// The real-terminal backend.
#pragma once

#include <termios.h>

#include "console/backend.h"

namespace console {

// Checks for a terminal (one line on stderr naming the program, by default
// as the program info does, and exit code 1, without one), takes over the
// terminal, installs the signal handlers and opens sound.
Backend* StartTerminal(const char* name = nullptr);

// For a program of ours that ran on this terminal and could not put it
// back (killed): leaves its screen and modes (alternate screen, cursor,
// keypad, bracketed paste) and sets the terminal's modes to saved.
void PutTerminalBack(const termios& saved);

}  // namespace console
