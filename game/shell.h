// The game's start-up check and the whole game.
#pragma once

#include <string>

bool FileExists(const std::string& name);
void CheckFiles();
// The whole game; ends the program.
[[noreturn]] void GameMain();
