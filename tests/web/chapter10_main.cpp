// The hide-out on its own, for the page's tests: a joke added there must
// still be on the wall after a reload. Not part of the game.
#include "common/product.h"
#include "console/console.h"
#include "console/frontend/frontend.h"
#include "game/chapters.h"

using namespace console;

int main(int argc, char** argv) {
  ProgramInfo info = product::Game();
  info.name = "chapter10";
  return RunInFrontend(argc, argv, info, Chapter10Hideout);
}
