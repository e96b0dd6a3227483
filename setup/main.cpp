/*
 * Describes the setup program, with a summary in two languages and an icon, and hands SetupMain to
 * the front end, whose result becomes the exit code.
 */
#include "common/product.h"
#include "common/program_icon.h"
#include "console/frontend/frontend.h"
#include "setup/setup.h"

using namespace console;

int main(int argc, char** argv) {
  ProgramInfo info = product::Setup();
  info.summary = "Stelt de computersnelheid voor Snorkade in.";
  info.summaryEnglish = "Sets your computer's speed for Snorkade.";
  info.icon = &ProgramIcon();
  return RunInFrontend(argc, argv, info, SetupMain);
}
