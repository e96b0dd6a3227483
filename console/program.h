// What the console knows of the program it runs: its names and files,
// handed over once at start, so that the platform layer names no game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace console {

struct IconPicture;  // console/icon.h

struct EditionFiles {
  const char* doc = "";    // the documentation
  const char* jokes = "";  // the joke file
};

// A documentation file as an earlier version shipped it.
struct ShippedDoc {
  const char* name;
  size_t size;
  uint64_t hash;  // 64-bit FNV-1a of its bytes
};

struct ProgramInfo {
  const char* name = "";     // as the player calls it, for the usage text
  const char* product = "";  // the game's own name
  const char* title = "";    // the window's title
  const char* appId = "";    // the window's class: its desktop entry's name
  const char* summary = "";  // one line on what the program is
  const char* summaryEnglish = "";  // the same for the English edition
  const char* setupName = "";       // the installed setup program
  const char* dataFolder = "";      // the player's, under $XDG_DATA_HOME
  // The files each edition has of its own; neither reads the other's.
  EditionFiles dutch, english;
  // A player's documentation equal to one of these is unchanged, so it
  // follows the newly shipped one.
  std::span<const ShippedDoc> earlierDocs;
  // Installed, setup runs first while the player has no such file.
  const char* setupFirstWithout = nullptr;
  const IconPicture* icon = nullptr;  // the window's
};

// The frontend sets it at start (the tests through their harness).
void SetProgramInfo(const ProgramInfo& info);
const ProgramInfo& Program();

}  // namespace console
