// Floating in space: one shot at the alien with the only gun at hand.
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "console/scancodes.h"
#include "game/chapters.h"
#include "game/death_screen.h"
#include "game/pictures/gun.h"
#include "game/pictures/sound_word.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

namespace {

// The code of the face characters that ShootingGame writes for the target; FireShot recognises a
// hit by it, so the two have to stay the same.
constexpr uint8_t kFace = 1;
// The shot starts in row 14, directly above this row.
constexpr int kGunTop = 15;
constexpr int kLastGunColumn = 61;

// The shooting game as it stands.
struct Shooting {
  bool targetHit = false;
  uint8_t gunColumn = 1;
  uint8_t targetColumn = 77;
};

uint8_t CellChar(uint8_t col, uint8_t row) { return CellCharAt(col, row); }

// Called after each shot. It returns at once on a hit, and otherwise ends the game, so FireShot
// comes back to its caller with a hit.
void MissOutcome(const Shooting& game) {
  if (game.targetHit) return;
  ShowCursor();
  ClearWindow();
  WriteLines(Tr(R"(
Je hebt de alien gemist. Wat een misser, zeg! Nu zweeft hij langs en
schijt je helemaal onder. HAHAHAHAHA! Je bent dood.
)"));
  const KeyOffer anyKey(KeyOffer::kAnyKey);  // the shot came from the game
  GetKey();
  DeathScreen();
}

// Letting the target pass is survivable: this returns and the chapter goes on, unlike a miss.
void NoShotOutcome() {
  ClearWindow();
  WriteLines(Tr(R"(
Je schiet niet en laat de alien gewoon voorbijzweven. Nu gaat hij een
veel wredere dood sterven, aan de vreselijke flurbelpokken.
)"));
  GetKey();
}

// The target stands still while the shot flies; the cell is read before
// the shot is drawn there, so only a face already on screen counts.
void FireShot(Shooting& game) {
  // The shot leaves 9 columns right of the gun's left edge, so columns 10 to 70 can be hit as the
  // gun moves from 1 to 61.
  const uint8_t col = game.gunColumn + 9;
  for (uint8_t row = 14; row >= 1; --row) {
    // The faces stand in row 1, so the last step decides. With the target last written at column
    // 40 they fill columns 41 to 43, which takes a gun in column 32, 33 or 34.
    if (CellChar(col, row) == kFace) game.targetHit = true;
    MoveTo(col, row);
    Write("*");
    PauseMs(25);
    MoveTo(col, row);
    Write(" ");
  }
  MissOutcome(game);
}

void DrawGun(int column) {
  const Picture& gun = GunPicture();
  for (int i = 0; i < gun.Height(); ++i) {
    MoveTo(column, kGunTop + i);
    WriteLn(gun.lines[i]);
  }
}

void ShootingGame() {
  ClearWindow();
  // Declared outside the block so that the result outlives the key offer, which ends with the
  // block before the closing texts wait for a key.
  Shooting game;
  {
    // Left, Right and the trigger while the target crosses.
    const KeyOffer offer(scan::Offered(scan::kLeft) +
                         scan::Offered(scan::kRight) + " ");
    // The target goes from column 77 to 1 in 76 passes of at least 50 ms, so the player has a
    // little under four seconds, plus the flight of a shot.
    do {
      // After a hit the counter just runs down without drawing, pausing or reading keys, so there
      // is no second shot. In a do-while, continue goes to the condition, so the loop still ends.
      if (game.targetHit) {
        --game.targetColumn;
        continue;
      }
      MoveTo(game.targetColumn, 1);
      // The blank behind the faces wipes the rightmost face of the previous pass, which stood one
      // column further right.
      Write(" \x01\x01\x01 ");
      --game.targetColumn;
      PauseMs(50);
      DrawGun(game.gunColumn);
      // Asking first keeps GetKey from halting the target. One key is handled per pass, so the gun
      // moves at most one column in that time.
      if (KeyReady()) {
        const int key = GetKey();
        if (key == scan::kRight && game.gunColumn < kLastGunColumn)
          ++game.gunColumn;
        else if (key == scan::kLeft && game.gunColumn > 1)
          --game.gunColumn;
        else if (key == ' ')
          FireShot(game);
      }
    } while (game.targetColumn != 1);
  }
  // No hit here means that no shot was fired, since a miss has already ended in DeathScreen.
  if (!game.targetHit) {
    NoShotOutcome();
  } else {
    ClearWindow();
    WriteLn();
    WriteLn(
        Tr("Je hebt de alien doodgeschoten met je piemelpistool. Pang, pang!"));
    GetKey();
  }
}

void Floating(std::string_view label) {
  ClearWindow();
  MoveTo(30, 14);
  WriteLn(label);
  GetKey();
}

}  // namespace

void Chapter06Space() {
  ClearWindow();
  WriteLn();
  WriteLines(Tr(R"(
Je zweeft door de ruimte en hebt niks te doen. Van verveling word je geil.
Opeens zweeft er een buitenaardse krijger voorbij.
Zulke aliens zijn levensgevaarlijk, dus deze moet dood.
Je pakt het enige vuurwapen dat je bij je hebt en probeert te schieten.
)"));
  WriteLn();
  WriteLn("NOTE :");
  WriteLn(
      Tr("Je kunt maar één keer schieten, want je komt maar eens per kwartier "
         "klaar."));
  WriteLn(Tr("Je moet met de spatiebalk schieten."));
  GetKey();
  // MissOutcome does not return here, so it switches the cursor back on for itself; the other
  // endings leave that to the ShowCursor below.
  HideCursor();
  ShootingGame();
  ShowCursor();
  ClearWindow();
  WriteLn();
  WriteLn(Tr("Fantastisg, je hebt het overleeft. Maar wat nu ?"));
  GetKey();
  Floating(Tr("ZWEEF"));
  Floating(Tr("NOG MEER ZWEEF"));
  Floating(Tr("NOG MEER MEER ZWEEF"));
  ClearWindow();
  WriteLn();
  WriteLn(Tr("Dan opeens..."));
  GetKey();
  ClearWindow();
  DrawSoundWord(8);
  GetKey();
  ClearWindow();
  WriteLn();
  WriteLines(Tr(R"(
Gelukkig heb je gisteren chili con carne gegeten. Met een enorme knal
schiet je met een noodgang recht op een planeet af, met een huisje erop.
Je knalt door het dak en komt op de vloer terecht. Je staat op en kijkt rond.
Je ziet... eh... eens kijken... iets interessants... eh...
Je ziet niks.
)"));
  WriteLn();
  WriteLines(Tr(R"(
Nou vooruit, je ziet een lamp. Anders kan die andere programmeur niet verder.
En dan merk je opeens hoe verschrikkelijk stil het hier is.
!!! OH NEE !!!
)"));
  GetKey();
  ClearWindow();
  MoveTo(30, 14);
  WriteLn("THE SILENCE OF THE LAMP");
  GetKey();
}
