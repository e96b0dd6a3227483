// Terminfo entries as the screen gets them: several side by side in one
// process, each answering for its own terminal.
#include "console/terminal/caps.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

using namespace console;

namespace {

TEST(Terminfo, EntriesLiveSideBySideEachWithItsOwnAnswers) {
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::unique_ptr<Terminfo> xterm = Terminfo::Load("xterm-256color", null);
  std::unique_ptr<Terminfo> again = Terminfo::Load("xterm-256color", null);
  std::unique_ptr<Terminfo> vt100 = Terminfo::Load("vt100", null);
  ASSERT_TRUE(xterm && vt100 && again);
  EXPECT_FALSE(Terminfo::Load("no-such-terminal", null));

  EXPECT_EQ(xterm->Num("colors"), 256);
  EXPECT_EQ(vt100->Num("colors"), -1);
  EXPECT_TRUE(xterm->Flag("bce"));
  EXPECT_FALSE(vt100->Flag("bce"));
  EXPECT_EQ(vt100->Str("setaf"), nullptr);
  EXPECT_EQ(xterm->Param(xterm->Str("setaf"), 12, 0), "\x1b[94m");
  // The padding a terminal with flow control needs none of is not sent.
  EXPECT_EQ(vt100->Param(vt100->Str("cup"), 2, 3), "\x1b[3;4H$<5>");
  EXPECT_EQ(vt100->Pad(vt100->Str("sgr0")), "\x1b[m\x0f");
  // One entry gone, the other of that name still answers.
  xterm.reset();
  EXPECT_EQ(again->Pad(again->Str("bold")), "\x1b[1m");
  close(null);
}

}  // namespace
