// A player's first start of the installed game: setup runs first, in the
// same frontend, and the game follows it as ./play and the page do.
#pragma once

#include <string>
#include <vector>

namespace console {

// Runs setup (the program's path) with options (the frontend and the
// edition the game plays in; terminal: the frontend is the terminal) and
// waits for it. Returns when setup ended
// normally with 0, or could not be started (the game then says what it misses);
// otherwise ends this program as setup ended: with its exit code, or by its
// signal.
void RunSetupFirst(const std::string& setup,
                   const std::vector<const char*>& options, bool terminal);

}  // namespace console
