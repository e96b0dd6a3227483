// A real terminal emulator for tests: a program runs in a private tmux
// server's pane, and the test reads back what a player would see.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TmuxScreen {
 public:
  // Runs program with TERM=term in a pane of cols x rows; the pane stays
  // readable after the program ends.
  TmuxScreen(const std::string& program, const std::string& term, int cols = 80,
             int rows = 25);
  ~TmuxScreen();
  TmuxScreen(const TmuxScreen&) = delete;
  TmuxScreen& operator=(const TmuxScreen&) = delete;

  bool started() const { return started_; }
  // Whether tmux is installed; the tests skip without it.
  static bool Available();
  // The pane's rows as text, trailing blanks cut; with history, the rows
  // scrolled off the top come first.
  std::vector<std::string> Rows(bool history = false) const;
  // One row with its attributes as escape sequences.
  std::string StyledRow(int row) const;
  // Waits until the pane shows text (true) or timeoutMs passed.
  bool WaitFor(const std::string& text, int timeoutMs = 5000) const;
  bool WaitForEnd(int timeoutMs = 5000) const;
  // Types text key by key, as a quick player does: the game holds only
  // 15 keystrokes it has not read yet.
  void Type(const std::string& text) const;
  // Pastes text as the terminal does (line ends as Enter, in paste
  // brackets where the program asked for them).
  void Paste(const std::string& text) const;

 private:
  std::string Tmux(const std::string& args) const;

  std::string dir_;
  bool started_ = false;
};

// How one column of a StyledRow is drawn: SGR colour codes (30..37,
// 90..97, 39 the default; 40..47, 100..107, 49; 38;5;n as 1000 + n).
struct CellStyle {
  int fg = 39, bg = 49;
  bool reverse = false;
};
std::vector<CellStyle> StyleColumns(const std::string& styledRow);

// The tests that read a tmux pane skip, with a word, where tmux is
// missing.
class TmuxTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxScreen::Available())
      GTEST_SKIP() << "tmux is not installed (tools/deps.sh test)";
  }
};
