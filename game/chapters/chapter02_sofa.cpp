// Back on the sofa: the member falls off again; glue it on and drive to the
// post office, or leave it and die.
#include <cstdint>
#include <string_view>

#include "game/answer.h"
#include "game/chapters.h"
#include "game/death_screen.h"
#include "game/pictures/car.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

// The fatal branch: two texts, each held until a key is pressed, then the death screen.
// Chapter02Sofa does nothing after this call, so the story stops only because DeathScreen ends the
// program.
static void SofaLeaveIt() {
  ClearWindow();
  WriteLn();
  WriteLines(Tr(R"(
Je laat dat ding lekker liggen en gaat zonder de straat op. Wie heeft er nou
een pik nodig? Op de hoek loop je tegen een jonge meid aan. Ze kijkt naar je
kruis, ziet daar een rond gat met een randje plakband en begint te gillen.
"VIEZE VENT!" Uit haar tas trekt ze een heet strijkijzer en ze probeert je
daarmee tegen de straatstenen te meppen. Net op tijd landt er een oma in een
glimmend pakje met een wapperende cape naast je: SUPEROMA! Je bent gered,
denk je. Maar oma raapt je pik op, stopt hem in haar boodschappentas en
vliegt giechelend weg. Je kijkt haar met open mond na en ziet het strijkijzer
niet aankomen. KLENG! Midden op je kop. Het ruikt naar verbrand haar en dan
wordt alles zwart. Je bent op slag dood.
)"));
  GetKey();

  WriteLn();
  WriteLines(Tr(R"(
Je wordt wakker in het ziekenhuis, met een flinke deuk in je hoofd. Een stem
vraagt: "Hoe lang bent u eigenlijk?" "Eh... een meter tachtig," mompel je.
"Mooi," zegt de stem, en je krijgt een dikke spuit in je bil.
Nu ben je echt dood. Maar goed: dan heeft je kist tenminste meteen de
goede lengte.
)"));
  GetKey();
  DeathScreen();
}

// The branch that survives: the story text, then the drive as an animation. It returns normally,
// which lets PlayChain go on to the crash chapter.
static void SofaStickOn() {
  ClearWindow();
  WriteLn();
  WriteLines(Tr(R"(
Je plakt hem op je voorhoofd. Logischer kan toch niet? Na drie tellen valt
hij er alweer af. Die plakband is troep: je hebt betere lijm nodig.
Je zapt langs de zenders en blijft hangen bij een reclame. Presentator Gerrit,
grijnzend in een fout pak, prijst een nieuw soort vogelzaad aan: "Stop het
in uw kussen en u bent voorgoed van uw menstruatieklachten af, ook als man!"
Wie nu bestelt, krijgt er een tube superlijm gratis bij. "En het is
gepatenteerd!" zweert Gerrit met de hand op zijn hart. Je grijpt de
telefoon, maar die is afgesloten: je hebt de rekening weer niet betaald. Dus
spring je in je auto en scheur je naar het postkantoor.
)"));
  GetKey();

  HideCursor();
  ClearWindow();
  const Picture& car = CarPicture();
  // Draws 57 frames, at columns 1 to 57, with 100 ms after each, so the drive takes about 5.7
  // seconds. No key is read here, so the player cannot cut it short; Chapter03Crash drains waiting
  // keys before its own approach, where a key means braking.
  for (uint8_t col = 1; col != 58; ++col) {
    DrawPicture(car, col, 11);
    WriteLn();
    PauseMs(100);
  }
  // Undoes the HideCursor above, so the next chapter starts with a visible cursor.
  ShowCursor();
}

// Does not clear the window first: the opening chapter ends on its winning text without waiting
// for a key, and this text continues below it.
void Chapter02Sofa() {
  WriteLn();
  WriteLines(Tr(R"(
Je gaat weer op de bank zitten, maar je pik valt er alweer af. Wat
doe je weer ?
)"));
  WriteLn();
  WriteLines(Tr(R"(
1 ) Je plakt hem er weer aan, op de meest logische plek
2 ) Je laat hem lekker liggen en leeft verder zonder
)"));

  // Returns only '1' or '2', so the else below can only mean '2'.
  int key = AwaitAnswer("12");

  if (key == '1') {
    SofaStickOn();
  } else {
    SofaLeaveIt();
  }
}
