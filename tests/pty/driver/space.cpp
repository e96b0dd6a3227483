// The chapter with the shooting game alone, in the terminal, the window
// (--window) or the page, for the tests of a held arrow. Not part of the
// game.
#include "console/console.h"
#include "console/frontend.h"
#include "game/chapters.h"

int main(int argc, char** argv) {
  ConsoleStart(StartFrontend(argc, argv, {"space", "test", "test"}));
  Chapter06Space();
  EndProgram(0);
}
