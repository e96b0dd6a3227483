// The joke wall alone on the real terminal backend, for the pty tests:
// shows the SNORKADE.DAT beside it, then ends.
#include "console/console.h"
#include "console/terminal/terminal.h"
#include "game/jokes/jokes.h"

int main() {
  ConsoleStart(StartTerminal());
  ShowJokes();
  EndProgram(0);
}
