#include "console/frontend.h"
#include "game/pictures/program_icon.h"
#include "setup/setup.h"

int main(int argc, char** argv) {
  ConsoleStart(StartFrontend(
      argc, argv,
      {"setup", "Stelt de computersnelheid voor Snorkade in.",
       "Sets your computer's speed for Snorkade.", nullptr, &ProgramIcon()}));
  SetupMain();
}
