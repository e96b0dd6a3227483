// The game's start-up check and the whole game.
#pragma once

#include <string>

// Whether name opens for reading and writing (a read-only file does not)
// or is a program that is running: what the start-up check asks of a file.
bool OpensForReadWrite(const std::string& name);
// Ends the program with a message when a file the game needs is missing.
void CheckFiles();
// The whole game; ends the program.
[[noreturn]] void GameMain();
