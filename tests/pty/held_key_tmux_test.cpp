// An arrow held in a real terminal, which repeats it as a desktop does (25
// a second after 660 ms) and never tells when it is let go: in the
// shooting game the gun stops soon after all the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/pty/pty_session.h"
#include "tests/pty/tmux_screen.h"

namespace {

// The column of the gun's tip, 0 without a gun on the screen.
int GunTip(const TmuxScreen& t) {
  std::vector<std::string> rows = t.Rows();
  if (rows.size() < 15) return 0;
  size_t at = rows[14].find('^');
  return at == std::string::npos ? 0 : int(at) + 1;
}

class HeldKeyTmux : public TmuxTest {};

TEST_F(HeldKeyTmux, TheGunStopsSoonAfterTheArrowIsLetGo) {
  GameCopy game(std::vector<std::string>{});
  TmuxScreen t(game.AddProgram(SPACE_DRIVER, "space"), "xterm-256color");
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.WaitFor("spatiebalk"));
  t.Type("x");
  ASSERT_TRUE(t.WaitFor("^"));
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  // Held for 2 s: the press, then the desktop's repeats.
  for (int ms = 0; ms <= 2000; ms = ms == 0 ? 660 : ms + 40) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(ms));
    t.Type("\x1b[C");
  }
  int atRelease = GunTip(t);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  int later = GunTip(t);
  ASSERT_GT(atRelease, 10) << "the gun did not move";
  ASSERT_GT(later, 0) << "the game was over too soon";
  EXPECT_LE(later - atRelease, 2);
}

}  // namespace
