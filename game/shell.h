// The game's start-up check, death screen and whole play.
#pragma once

#include <string>

bool FileExists(const std::string& name);
void CheckFiles();
[[noreturn]] void DeathScreen();
// Check, the chain of chapters and the ending, clear, exit code 0.
[[noreturn]] void GameMain();
