/*
 * Adds the summaries and icon to the game's product details and passes GameMain to RunInFrontend,
 * whose result becomes the exit code.
 */
#include "common/product.h"
#include "common/program_icon.h"
#include "console/frontend/frontend.h"
#include "game/shell.h"

using namespace console;

int main(int argc, char** argv) {
  ProgramInfo info = product::Game();
  info.summary = "Snorkade, een tekstavontuur vol onzin.";
  info.summaryEnglish = "Snorkade, a text adventure full of nonsense.";
  info.icon = &ProgramIcon();
  return RunInFrontend(argc, argv, info, GameMain);
}
