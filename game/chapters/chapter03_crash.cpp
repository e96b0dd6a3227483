// The drive ends at the post office. Any key during the approach brakes;
// without one the car hits the wall and the brains end up on it.
#include <cstdint>
#include <string_view>

#include "console/cp437.h"
#include "game/answer.h"
#include "game/chapters.h"
#include "game/death_screen.h"
#include "game/pictures/brain_wall.h"
#include "game/pictures/car.h"
#include "game/pictures/post_office.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

// Up to seven frames towards the building; true when a key braked.
static bool Approach() {
  const Picture& car = CarPicture();
  uint8_t col = 0;
  bool braked = false;
  do {
    ++col;
    DrawPicture(car, col, 11);
    WriteLn();
    PauseMs(150);
    if (KeyReady()) braked = true;
  } while (!braked && col != 7);
  return braked;
}

static void ExplosionCloud() {
  // TRANSLATORS: exact width
  const Picture cloud = SplitLines(Tr(R"(
  .--.
(`  KRAAAAAK!  `.)
(    BOEEEEM!!    )
  `-.__.-'`-.__.-'
)"));
  SetColor(kYellow);
  DrawPicture(cloud, 20, 10);
  WriteLn();
}

[[noreturn]] static void Crash() {
  ExplosionCloud();
  GetKey();

  SetColor(kLightGray);
  ClearWindow();
  WriteLines(Tr(R"(
Je knalt met een noodgang tegen het postkantoor. Je vliegt met je kop voorop
door de voorruit en je hersens spatten als een rotte tomaat tegen de muur van
het gebouw uiteen.
)"));
  WriteLn();
  WriteLn(Tr("Wil je naar je eigen hersens kijken? (J/N)"));

  // TRANSLATORS: exact width; yes and no of the question above, upper and
  // lower case
  const Text keys = Tr("JjNn");
  int key = AwaitAnswer(keys);

  if (key == keys[2] || key == keys[3]) {
    ClearWindow();
    MoveTo(37, 10);
    SetColor(kLightCyan + kBlinking);
    WriteLn(Tr("!! WATJE !!"));
    PauseMs(1500);
    ClearWindow();
    SetColor(kLightGray);
    MoveTo(20, 5);
    WriteLn(Tr("We gaan toch kijken, of je nou wilt of niet."));
    MoveTo(20, 6);
    WriteLn(Tr("Bang? Doe je ogen dicht. O nee, die plakken ook op de muur."));
    GetKey();
  }

  HideCursor();
  DrawBrainWall();
  GetKey();

  ShowCursor();
  SetColor(kLightGray);
  ClearWindow();
  WriteLines(Tr(R"(
Sukkel! Je had moeten remmen, anders rij je natuurlijk het gebouw in. Nu ben
je morsdood en ligt de inhoud van je kop over de hele gevel. Veel was het
trouwens niet: de duiven zijn er in twee happen mee klaar.
)"));
  WriteLn();
  WriteLn("            The End.");
  GetKey();
  DeathScreen();
}

void Chapter03Crash() {
  ClearWindow();
  HideCursor();
  DrawPostOffice(30, 8);
  DrainKeys();

  bool braked = Approach();
  ShowCursor();
  DrainKeys();
  if (!braked) Crash();

  PauseMs(500);
  ClearWindow();
  WriteLines(Tr(R"(
Je bent bij het postkantoor en stapt uit je auto. Meteen sta je midden in een
verse drol, je glijdt uit en smakt met je hoofd op de stoeptegels. Je schedel
breekt en je hersens rollen eruit. Geeft niks: je gebruikte ze toch alleen
om je oren uit elkaar te houden.
)"));
  GetKey();
}
