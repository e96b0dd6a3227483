// The brains are back in, a loud noise, a stolen bicycle and the wrong
// address; the question decides whether the starship crew shows up.
#include <string_view>

#include "console/cp437.h"
#include "game/answer.h"
#include "game/chapters.h"
#include "game/death_screen.h"
#include "game/pictures/sound_word.h"
#include "kit/art.h"
#include "texts/translate.h"

using namespace console;

// The fatal answer: one text, a key, then the death screen, which ends the program so that
// PlayChain never reaches the starship chapter.
static void BrainsWrongChoice() {
  ClearWindow();
  WriteLn();
  WriteLines(Tr(R"(
Je had natuurlijk het andere antwoord moeten kiezen, want daar gaat het
verhaal verder. Nu ben je dood. Waarom? Geen idee, en de programmeurs hebben
geen zin om daar nog een verhaal bij te verzinnen. Punt.
)"));
  GetKey();
  DeathScreen();
}

// The answer that carries the story on: it returns after a key, and PlayChain then starts the
// starship chapter.
static void BrainsLookAround() {
  ClearWindow();
  WriteLn();
  // Exactly 80 columns: the cursor wraps before the line end.
  // TRANSLATORS: exact width
  WriteLn(
      Tr("Mooi, je gaat kijken wat er loos is en ziet de hele bemanning van "
         "de Enterprise!"));
  GetKey();
}

// Shows three short pages and then the question. Each page waits for a key before the next
// ClearWindow, which would otherwise wipe it before it could be read.
void Chapter04Brains() {
  ClearWindow();
  WriteLn();
  WriteLn(
      Tr("Je raapt je hersens op en loopt naar het gebouw, en dan opeens..."));
  GetKey();

  ClearWindow();
  DrawSoundWord(8);
  GetKey();

  ClearWindow();
  MoveTo(1, 12);
  WriteLn(Tr("Oeps, sorry hoor! Dat was maar een klein windje."));
  GetKey();

  ClearWindow();
  WriteLn();
  WriteLines(Tr(R"(
De draaideur van het postkantoor zit op slot. Dan fiets je toch gewoon naar die
presentator van de reclame? Op de stoep staat een klein meisje met een roze
fietsje. Je pakt het af, en als ze tegenstribbelt duw je haar in de struiken.
Met je knieën tegen je oren trap je naar zijn adres. Daar zit alleen een
zwerver op de stoep. "Wil je een fiets kopen? Spotgoedkoop!" Hij wil niet.
Je duwt de deur open, maar er is geen presentator te zien. Dan snap je het: je
staat op de verkeerde plek. Wat doe je ?
)"));
  WriteLn();
  WriteLn(Tr("1 ) Je gaat op zoek naar de presentator"));
  WriteLn(Tr("2 ) Je gaat kijken waar je nu ben"));

  int key = AwaitAnswer("12");

  // Here '2' goes on and '1' is fatal, the reverse of the sofa chapter. AwaitAnswer lets no other
  // key through, so the else is always '1'.
  if (key == '2') {
    BrainsLookAround();
  } else {
    BrainsWrongChoice();
  }
}
