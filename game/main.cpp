/*
 * Starts the console with a frontend made from the command line and the program's details, then
 * hands over to GameMain.
 */
#include "console/frontend.h"
#include "game/pictures/program_icon.h"
#include "game/shell.h"

int main(int argc, char** argv) {
  ConsoleStart(
      StartFrontend(argc, argv,
                    {"snorkade", "Snorkade, een tekstavontuur vol onzin.",
                     "Snorkade, a text adventure full of nonsense.",
                     "snorkade.ini", &ProgramIcon()}));
  GameMain();
}
