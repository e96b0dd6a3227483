#include "console/terminal.h"
#include "setup/setup.h"

int main() {
  ConsoleStart(StartTerminal());
  SetupMain();
}
