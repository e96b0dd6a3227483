// The chapter with the shooting game alone, in the terminal, the window
// (--window) or the page, for the tests of a held arrow. Not part of the
// game.
#include "common/product.h"
#include "console/console.h"
#include "console/frontend/frontend.h"
#include "game/chapters.h"

using namespace console;

int main(int argc, char** argv) {
  ProgramInfo info = product::Game();
  info.name = "space";
  return RunInFrontend(argc, argv, info, Chapter06Space);
}
