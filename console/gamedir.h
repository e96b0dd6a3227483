// Where the programs keep their files. Run from a game directory they use
// the files beside themselves. Installed, the shipped files sit in a
// read-only data directory and each player plays from his own directory,
// $XDG_DATA_HOME/<data folder>/ (default ~/.local/share/<data folder>/),
// with the folder the program info names.
#pragma once

#include <string>

namespace console {

// The game directory, with a trailing '/': the running program's own, or
// the player's directory when the program runs installed.
std::string ProgramDir();

// The shipped data directory (with '/') for programs that run installed
// from exeDir, or "" when exeDir is a game directory.
std::string InstalledDataDir(const std::string& exeDir);
// The player's own directory with '/', or "" when there is no home.
std::string PlayerGameDir();
// The installed setup program, or "" when running from a game directory.
std::string InstalledSetupPath();
// The same for the program at exePath.
std::string InstalledSetupFor(const std::string& exePath);
// Installed, while the player's directory has no settingsName (any case):
// the setup program to run before the one at exePath; else "".
std::string SetupToRunFirst(const std::string& exePath,
                            const char* settingsName);
// Installed (exePath as SelfExePath gives it): makes the player's directory and
// puts the shipped files that are missing there, never replacing the jokes or
// the settings; the documentation follows the shipped one while the player
// has not changed it. Returns "" or a one-line reason why the directory
// cannot be used.
std::string PrepareProgramDir(const std::string& exePath);

}  // namespace console
