// Blinking text under the cursor, for the page's tests of less motion.
// Not part of the game.
#include "common/product.h"
#include "console/console.h"
#include "console/frontend/frontend.h"

using namespace console;

int main(int argc, char** argv) {
  ProgramInfo info = product::Game();
  info.name = "blink";
  return RunInFrontend(argc, argv, info, [] {
    SetColor(kLightCyan + kBlinking);
    MoveTo(37, 10);
    WriteLn("!! WATJE !!");
    GetKey();
  });
}
