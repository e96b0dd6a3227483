// The joke wall alone on the real terminal backend, for the pty tests:
// shows the SNORKADE.DAT beside it, then ends.
#include "common/product.h"
#include "console/console.h"
#include "console/terminal/terminal.h"
#include "game/jokes/jokes.h"

using namespace console;

int main() {
  SetProgramInfo(product::Game());
  return RunProgram([] {
    ConsoleStart(StartTerminal());
    ShowJokes();
  });
}
