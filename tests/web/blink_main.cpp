// Blinking text under the cursor, for the page's tests of less motion.
// Not part of the game.
#include "console/console.h"
#include "console/frontend.h"

int main(int argc, char** argv) {
  ConsoleStart(StartFrontend(argc, argv, {"blink", "test", "test"}));
  SetColor(kLightCyan + kBlinking);
  MoveTo(37, 10);
  WriteLn("!! WATJE !!");
  GetKey();
  EndProgram(0);
}
