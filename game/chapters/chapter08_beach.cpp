// The beach behind the TV, and the age question that censors it.
#include <algorithm>

#include "console/console.h"
#include "console/cp437.h"
#include "game/answer.h"
#include "game/chapters.h"
#include "game/pictures/beach_figure.h"
#include "game/pictures/close_up.h"
#include "game/pictures/splash.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

namespace {

// Counted from 1, so the blocks cover columns 11 to 21 of the figure.
constexpr int kBlockCol = 11;
// The nine characters of the label plus a solid block at either end.
constexpr int kBlockWidth = 11;

void WritePicture(const Picture& pic) {
  for (const Text& line : pic.lines) WriteLn(line);
}

// The figure with two CENSORED. blocks over the chest and the hips.
Picture Censored(const Picture& figure) {
  const Text bar(kBlockWidth, '\xDB');
  // The literal is split because a hex escape takes in as many hex digits as follow: joined up,
  // the C and E of the word would become part of the character code.
  const Text label =
      "\xDB"
      "CENSORED."
      "\xDB";
  // Works on a copy, so the caller's figure stays uncensored.
  Picture pic = figure;
  for (int top : {6, 10}) {
    const Text blocks[] = {bar, label, bar};
    for (int i = 0; i < 3; ++i) {
      Text& line = pic.lines[top - 1 + i];
      // Pads the line to at least 21 characters, the right edge of the block. A line of 8 would
      // otherwise end before index 10, where replace starts, and that throws. The max keeps longer
      // lines from being cut off.
      line.resize(std::max<size_t>(line.size(), kBlockCol + kBlockWidth - 1),
                  ' ');
      line.replace(kBlockCol - 1, kBlockWidth, blocks[i]);
    }
  }
  return pic;
}

void BeachContinued() {
  ClearWindow();
  WriteLn(Tr("Goed we kunnen verder."));
  WriteLines(Tr(R"(
Er komt een heel lelijke vrouw naar je toe, die vraagt of je hier nieuw bent.
Je zegt: "Rot op, lelijk wijf!" en loopt naar een Hawaïaans cocktailkraampje.
Daar staat een beeldschone vrouw. Je kijkt haar recht in de ogen.
Wat een prachtige ogen, zeg. Ze zitten alleen wel een beetje laag.
)"));
  GetKey();
  ClearWindow();
  const Picture& closeUp = CloseUpPicture();
  for (int i = 0; i < closeUp.Height(); ++i) {
    MoveTo(9, 1 + i);
    WriteLn(closeUp.lines[i]);
  }
  GetKey();
  ClearWindow();
  WriteLines(Tr(R"(
Je krijgt een raket in je broek. Handig, denk je, en je vliegt ermee
van deze planeet af. Je vliegt en vliegt, tot je langs een planeet komt
waar je echt niet wilt zijn. Maar door een stom ongelukje val je er
toch op, en je landt midden tussen de bewoners.
Die kijken je nogal hongerig aan.
)"));
  WriteLn(Tr("Wat nu ?"));
  GetKey();
}

// A column of bars sweeps to the right. At each step the blank erases the bar of the step before
// and the new bar goes one column further, from column 3 to 79. The 77 steps take nearly four
// seconds, and the last bars stay until BeachContinued clears the window.
void Wipe() {
  HideCursor();
  for (int col = 2; col <= 78; ++col) {
    for (int row = 2; row <= 23; ++row) {
      MoveTo(col, row);
      Write(" |");
    }
    PauseMs(50);
  }
  ShowCursor();
}

// Both ages go through the same scene. The flag swaps the picture, drops the remark that follows
// it and adds a line below the splash.
void BeachScene(bool censored) {
  ClearWindow();
  WriteLn();
  WriteLn(Tr(
      "Het is een nudistenstrand en er lopen heel veel lekkere wijven rond."));
  GetKey();
  WriteLn();
  WritePicture(censored ? Censored(BeachFigurePicture())
                        : BeachFigurePicture());
  GetKey();
  if (!censored) {
    WriteLn();
    WriteLines(Tr(R"(
Zo, die vind je wel lekker, hè? Niet op het toetsenbord kwijlen!
Volgens mij gaat je libido flink omhoog. En niet alleen je libido.
)"));
    GetKey();
  }
  ClearWindow();
  const Picture& splash = SplashPicture();
  for (int i = 0; i < splash.Height(); ++i) {
    MoveTo(35, 7 + i);
    Write(splash.lines[i]);
  }
  MoveTo(12, 20);
  WriteLn(Tr("Nou moet ik weer het scherm schoonmaken, smerige aftrekker!!!"));
  if (censored) {
    MoveTo(8, 21);
    WriteLn(
        Tr("En dan nog geil worden van een gecensureerd plaatje ook. Zielig "
           "ben jij!"));
  }
  GetKey();
  Wipe();
  BeachContinued();
}

void BeachAdult() { BeachScene(false); }
void BeachCensored() { BeachScene(true); }

}  // namespace

void Chapter08Beach() {
  ClearWindow();
  WriteLn();
  WriteLines(Tr(R"(
Je zapt tot je bij kanaal 8 komt. Daar kom je wel vaker, hè?
Opeens gaat er achter de tv een geheim luikje open.
Je loopt een heel lange, donkere gang door en ziet aan het eind licht.
Je loopt naar het licht en komt uit op een strand.
)"));
  WriteLn();
  WriteLn(Tr("Even een vraag tussendoor. Hoe oud ben je ?"));
  WriteLn();
  WriteLn(Tr(" 1 ) Jonger dan 18."));
  WriteLn(Tr(" 2 ) 18 of ouder."));
  int key = AwaitAnswer("12");
  // The uncensored scene needs an explicit 2; anything else gets the censored one.
  if (key == '2')
    BeachAdult();
  else
    BeachCensored();
}
