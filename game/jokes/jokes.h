// The joke file beside the program: '#'-ended jokes in code page 437.
#pragma once

// Shows every joke of the file, each followed by a key and the jingle.
// A file that cannot be opened ends the program with code 0.
void ShowJokes();
// Cuts off a joke that a game killed while adding it left half written;
// the start of the game does it. Quiet when it cannot.
void MendJokeFile();
// Lets the player type a joke and appends it to the file.
void AddJoke();
// Three drum beats and a falling cymbal, about 710 ms.
void LaughSound();
