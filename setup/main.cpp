#include "common/product.h"
#include "common/program_icon.h"
#include "console/frontend/frontend.h"
#include "setup/setup.h"

int main(int argc, char** argv) {
  ProgramInfo info = product::Setup();
  info.summary = "Kiest de snelheid van je computer voor Snorkade.";
  info.summaryEnglish = "Picks the speed of your computer for Snorkade.";
  info.icon = &ProgramIcon();
  return RunProgram([&] {
    ConsoleStart(StartFrontend(argc, argv, info));
    SetupMain();
  });
}
