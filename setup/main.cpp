#include "console/terminal/terminal.h"
#include "setup/setup.h"

int main() {
  ConsoleStart(StartTerminal());
  SetupMain();
}
