// The cast roll: a rising title, then the story's objects and characters
// one after another, each with its caption. Reads no keys.
#include "console/console.h"
#include "console/cp437.h"
#include "game/chapters.h"
#include "game/jokes/jokes.h"
#include "game/pictures/beach_figure.h"
#include "game/pictures/brain_wall.h"
#include "game/pictures/car.h"
#include "game/pictures/close_up.h"
#include "game/pictures/dancing_queen.h"
#include "game/pictures/gun.h"
#include "game/pictures/post_office.h"
#include "game/pictures/screen_crack.h"
#include "game/pictures/sleeper.h"
#include "game/pictures/sound_word.h"
#include "game/pictures/sperm_cell.h"
#include "game/pictures/splash.h"
#include "game/pictures/starship.h"
#include "game/pictures/statement.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

namespace {

// Overwrites row 22 in the current colour; clearing the window and choosing the colour are up to
// the scene.
void Caption(std::string_view text) { CenterLine(22, text); }

void Hold() { PauseMs(2000); }

void RisingTitle() {
  for (int n = 22; n >= 2; --n) {
    // The pause comes before the draw, so the title rests on row 13, not 12, for the extra 1500
    // ms.
    if (n == 12) PauseMs(1500);
    CenterLine(n, "The Cast");
    // The previous step left the title one row lower; 80 blanks there wipe it, or a trail of
    // titles would stay behind.
    MoveTo(1, n + 1);
    Write(RepeatChar(' ', 80));
    PauseMs(100);
  }
}

void Car() {
  ClearWindow();
  // The picture's blank first column puts the body on columns 29 to 50.
  DrawPicture(CarPicture(), 28, 11);
  Caption(Tr("Het autootje."));
  Hold();
}

void PostOffice() {
  ClearWindow();
  DrawPostOffice(25, 12);
  Caption(Tr("Het PTT maar nu KPN kantoortje."));
  Hold();
}

void BrainWall() {
  DrawBrainWall();  // clears the screen itself
  SetColor(kGreen);
  Caption(Tr("Het muurtje met de hersens ertegenaan gespat."));
  // DrawBrainWall leaves light red and the caption green; SoundWord, next in the roll, sets no
  // colour itself and would inherit it.
  SetColor(kLightGray);
  Hold();
}

void SoundWord() {
  ClearWindow();
  int row = 9;
  for (const Text& line : SoundWordPicture().lines) CenterLine(row++, line);
  Caption(Tr("Het kleine windje."));
  Hold();
}

void Starship() {
  ClearWindow();
  DrawPicture(StarshipPicture(), 22, 10);
  SetColor(kLightRed + kBlinking);
  // The glow position counts from 1 inside the picture, hence both - 1: a glow at column 1, row 1
  // would land on 22, 10, the picture's own corner.
  MoveTo(22 + kStarshipGlowCol - 1, 10 + kStarshipGlowRow - 1);
  Write("≡"_cp);
  SetColor(kLightGray);
  Caption("The Enterprise");
  Hold();
}

void Crack() {
  ClearWindow();
  DrawScreenCrack();
  // Keeps the caption independent of the colour the crack was drawn in.
  SetColor(kLightGray);
  // TRANSLATORS: width 12
  Caption(Tr("De barst."));
  Hold();
}

void Member() {
  ClearWindow();
  // Blank first and last columns: the drawing itself spans 31 to 47.
  DrawPicture(GunPicture(), 30, 7);
  Caption(Tr("Het piemeltje."));
  Hold();
}

void Woman() {
  ClearWindow();
  // The beach figure keeps two blank columns of its own, so 24 more put
  // the drawing on columns 27 to 51.
  MoveTo(1, 4);
  // Sixteen lines from row 4 end on row 19, clear of the caption.
  for (const Text& line : BeachFigurePicture().lines)
    WriteLn(RepeatChar(' ', 24) + line);
  Caption(Tr("Het lekkere wijfie."));
  Hold();
}

void Splash() {
  ClearWindow();
  DrawPicture(SplashPicture(), 32, 7);
  // TRANSLATORS: width 20
  Caption(Tr("Het kwakje."));
  Hold();
}

void CloseUp() {
  ClearWindow();
  const Picture& pic = CloseUpPicture();
  // Only the first 20 of the picture's 23 rows are drawn, which keeps row 22 free for the caption.
  // Screen row 1 takes lines[0].
  for (int row = 1; row <= 20; ++row) {
    MoveTo(9, row);
    WriteLn(pic.lines[row - 1]);
  }
  // TRANSLATORS: width 20
  Caption(Tr("De schoonheid."));
  Hold();
}

void Drum() {
  ClearWindow();
  Caption(Tr("Het drummetje."));
  // Takes the place of Hold: the caption stands for as long as the jingle plays, about 710 ms.
  LaughSound();
}

void SpermCell() {
  ClearWindow();
  int row = 12;
  for (const Text& line : SpermCellPicture().lines) CenterLine(row++, line);
  Caption(Tr("Het spermacelletje."));
  Hold();
}

void Queen() {
  static constexpr int kPoses[] = {1, 2, 3, 2};
  ClearWindow();
  for (int round = 1; round <= 2; ++round) {
    for (int pose : kPoses) {
      // No clearing between poses: each covers the last, and the figure ends on row 20, above the
      // caption. Two rounds of four poses at 250 ms last 2000 ms, as long as Hold.
      DrawDancingQueen(pose, 28);
      PauseMs(250);
      Caption(Tr("H.M."));
    }
  }
}

void Sleeper() {
  ClearWindow();
  Caption(Tr(kFakeName) + ".");
  DrawSleeperBed();
  SleeperSnore();
  for (int height = 1; height <= 4; ++height) {
    SleeperBump(height);
    PauseMs(500);
  }
  // Follows the bump at its full height of 4, so it has to come after the loop.
  SleeperBumpSinks();
  PauseMs(1000);
}

}  // namespace

// Sets no colour before BrainWall, so the title and the car appear in whatever the caller left.
// The cursor is still hidden on return; Farewell shows it again.
void CastRoll() {
  HideCursor();
  ClearWindow();
  RisingTitle();
  Car();
  PostOffice();
  BrainWall();
  SoundWord();
  Starship();
  Crack();
  Member();
  Woman();
  Splash();
  CloseUp();
  Drum();
  SpermCell();
  Queen();
  Sleeper();
}
