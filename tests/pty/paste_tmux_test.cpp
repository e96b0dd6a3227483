// Text pasted into a real terminal emulator: the game asks for bracketed
// paste, so a pasted joke is no typing and arrives whole, however long.
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "tests/pty/pty_session.h"
#include "tests/pty/tmux_screen.h"

using namespace console;

namespace {

class PasteTmux : public TmuxTest {};

TEST_F(PasteTmux, APastedJokeArrivesWhole) {
  GameCopy game;
  std::string driver = game.AddProgram(ADD_JOKE_DRIVER, "add_joke");
  TmuxScreen t(driver, "xterm-256color");
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.WaitFor("schrijf hier maar een mop neer"));
  const std::string lines[] = {
      "Er zit een man in de trein met een banaan in elk oor. Zegt de "
      "conducteur: meneer, u heeft bananen in uw oren!",
      "Zegt de man: wat zegt u? Ik heb bananen in mijn oren. Café De Tram.",
      "(van een reiziger)#"};
  t.Paste(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n");
  ASSERT_TRUE(t.WaitFor("Ha ha ha ha ha ha ha ha ha ha.")) << [&] {
    std::string screen;
    for (const std::string& r : t.Rows()) screen += r + "\n";
    return screen;
  }();
  std::vector<std::string> rows = t.Rows();
  ASSERT_GE(rows.size(), 7u);
  // Row 5 on: each line as pasted, the first wrapped at the screen's edge.
  EXPECT_EQ(rows[4] + rows[5], lines[0]);
  EXPECT_EQ(rows[6], lines[1]);
  EXPECT_EQ(rows[7], lines[2]);
  std::string stored =
      "Een grap.\r\n#\r\n" +
      Cp437(lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n");
  EXPECT_EQ(ReadFile(game.Dir() + "SNORKADE.DAT"), stored);
}

}  // namespace
