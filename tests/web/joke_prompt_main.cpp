// The hide-out's joke input alone, for the page's tests of what adding a
// joke stores: they start at the prompt instead of pressing through the
// wall in real time. Not part of the game.
#include "common/product.h"
#include "console/console.h"
#include "console/frontend/frontend.h"
#include "game/jokes/jokes.h"

using namespace console;

int main(int argc, char** argv) {
  ProgramInfo info = product::Game();
  info.name = "joke_prompt";
  return RunInFrontend(argc, argv, info, AddJoke);
}
