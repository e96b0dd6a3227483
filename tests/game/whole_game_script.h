// The key script that plays the whole game to its end in either edition,
// with named snapshots taken where the game waits.
#pragma once

#include <string>

#include "tests/game/chapter01_script.h"
#include "tests/game/chapter09_path.h"

namespace whole_game {

// The commands that win the opening chapter's parser in English.
inline const std::string kEnglishWin =
    "\"take willy\\r\" \"take tape\\r\" \"stick willy\\r\" ";

// Virtual time of the parts that run without keys at the end.
constexpr long long kCastRollMs = 34810;
constexpr long long kCreditsMs = 30600;
constexpr long long kFarewellCycleMs = 2000;

// The key script, with named snapshots taken where the game waits.
struct Script {
  std::string text;
  int snaps = 0;

  int Snap() {
    text += "snap ";
    return snaps++;
  }
  // A snapshot at a time from the last arrival.
  int SnapAfter(long long ms) {
    text += "wait " + std::to_string(ms) + " snap ";
    return snaps++;
  }
  void Keys(int n, const std::string& key) {
    for (int i = 0; i < n; ++i) {
      if (everyWait) Snap();
      text += key + " ";
    }
  }
  void Add(const std::string& tokens) { text += tokens + " "; }
  bool everyWait = false;  // a snapshot before each key of Keys too
};

struct Landmarks {
  int title, secondChapter, braked, cryForHelp, alienHit, beforeChase,
      chaseDone;
  int beforeDream, awake, beforeDance, flight, wiseManDone;
  int castTitle, creditsFirstBlock, farewell;
};

// win: the commands that win the opening chapter's parser. everyWait:
// also a snapshot before every other key, for checks of every screen.
inline Script WinningScript(Landmarks& at,
                            const std::string& win = chapter01::kWin,
                            bool everyWait = false) {
  Script s;
  at.title = s.Snap();
  s.everyWait = everyWait;
  s.Add(chapter01::kToParser + win);

  // The sofa: stay put, then the passage before the drive.
  at.secondChapter = s.Snap();
  s.Keys(2, "1");
  // The crash: brake in the first frame of the approach, after the drive.
  s.Add("wait 5800 b");
  at.braked = s.Snap();
  s.Add("y");
  s.Keys(5, "2");  // the brains
  s.Keys(6, "2");  // the starship
  at.cryForHelp = s.Snap();
  s.Add("2");

  // Space: frame 69 of the shooting game puts the middle face over the gun.
  s.Add("x wait 3475 Space");
  at.alienHit = s.Snap();
  s.Keys(9, "x");

  s.Keys(21, "2");  // the cellar: the tablecloth
  s.Keys(8, "2");   // the beach: eighteen or older

  // The chase along a planned path.
  chapter09::Crowd crowd(250);
  auto path = chapter09::PlanRun(crowd, 250, false);
  at.beforeChase = s.Snap();
  if (path) {
    chapter09::Timed steering;
    steering.Steer(*path);
    s.Add("x" + steering.RelativeScript());
  }
  at.chaseDone = s.Snap();
  s.Add("x");

  s.Keys(77, "n");  // the hide-out: every joke, and no joke of our own
  s.Keys(4, "a");   // the park
  s.Keys(9, "a");   // the tram

  s.Keys(3, "a");  // the shop and home
  at.beforeDream = s.Snap();
  s.Add("a");
  at.awake = s.Snap();
  s.Keys(5, "a");

  at.beforeDance = s.Snap();
  s.Add("a");
  at.flight = s.Snap();
  s.Keys(10, "a");

  s.Keys(28, "a");  // the wise man
  at.wiseManDone = s.Snap();
  s.Add("a");

  // No key is read from here on; the farewell ends on one typed during it.
  at.castTitle = s.SnapAfter(950);
  at.creditsFirstBlock = s.SnapAfter(kCastRollMs + 1800 - 950);
  at.farewell = s.SnapAfter(kCreditsMs - 1800 + 600);
  s.Add("wait 100 q");
  return s;
}

}  // namespace whole_game
