#include "console/terminal/terminal.h"
#include "game/shell.h"

int main() {
  ConsoleStart(StartTerminal());
  GameMain();
}
