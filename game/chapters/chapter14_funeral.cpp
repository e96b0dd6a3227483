// Chapter 14: the queen's funeral procession, her dance, the flight from
// her bodyguards, the reward and the pills that come too late.
#include <cstdint>

#include "console/console.h"
#include "console/cp437.h"
#include "game/chapters.h"
#include "game/pictures/dancing_queen.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

namespace {

// Carries the story from the halted procession to the departure for the mountains, as screens
// called in order by Chapter14Funeral. Most of them wait for a key, but Dance and the middle of
// MixUp run on pauses and then drain the keys typed meanwhile. RunPassage is the shared piece:
// Flight prints it outward again and again, and Capture prints it once in altered form. Departure
// writes on below the text of MixUp, so it has to come straight after it.
void Procession() {
  ClearWindow();
  WriteLines(Tr(R"(
Nu je de krant gelezen hebt, besluit je om die wijze man op te gaan zoeken.
Je belt een taxi en gaat op weg. Op de snelweg zie je ineens de rouwstoet van
de koningin. "Stop!" roep je tegen de taxichauffeur, en hij stopt.
Je springt uit de taxi, gaat midden op de weg staan en houdt de stoet tegen.
Dan ren je naar de lijkkist en trekt het deksel eraf.
De koningin is al drie dagen dood en ziet er erg bleek uit.
Je leegt je hele zak met pepmiddelen in haar mond en geeft haar daarna
mond-op-mondbeademing.
Ineens springt ze op. Ze leeft weer! Ze stuitert helemaal van de pep
en begint meteen te dansen.
)"));
  GetKey();
}

void Dance() {
  // Going back through pose 2 lets the cycle restart at 1 without a jump from 3.
  static constexpr int kPoses[] = {1, 2, 3, 2};
  HideCursor();
  ClearWindow();
  uint8_t column = 1;
  // The limit is tested only after four poses, so the dance overshoots it: column reads 53 at the
  // last test that passes and 57 at the end. That gives 56 frames, in columns 1 to 56, in about 14
  // seconds.
  do {
    for (int pose : kPoses) {
      DrawDancingQueen(pose, column);
      PauseMs(250);
      ++column;
      ClearWindow();
    }
  } while (column < 55);
  DrainKeys();
  ShowCursor();
}

// Five lines of places, the last one alone; on the way back the first
// line's opening words give way to three dots and a remark ends the last.
enum class Run { Away, Back };

void RunPassage(Run run) {
  Text first =
      // TRANSLATORS: width 79
      Tr("Je rent over de weg, langs de berm, door de sloot, over het "
         "weiland,");
  Text last = Tr("het station");
  if (run == Run::Back) {
    // Cuts after the second blank: "Je rent over de weg" becomes "...over de weg". A translation
    // should therefore open with two words that can go. With fewer than two blanks, npos + 1 wraps
    // to 0 and the line is kept whole.
    first = "..." + first.substr(first.find(' ', first.find(' ') + 1) + 1);
    last +=
        ".    " + Tr("(Dezelfde weg terug, maar dan andersom en drie keer.)");
  }
  WriteLn(first);
  WriteLines(Tr(R"(
door het bos, over de brug, door het hek, langs de stoplichten, over de spoor-
lijn, door het dorpje, door het winkelcentrum, de trap op, door de tunnel,
over het vliegveld, door de rivier, over het hofje, om het meer heen en naar
)"));
  WriteLn(last);
}

void LookBack() {
  WriteLn(Tr("Je kijkt achterom en..."));
  GetKey();
}

void Flight() {
  ClearWindow();
  WriteLines(Tr(R"(
Maar dan komen alle lijfwachten van de koningin op je afgerend.
Je schrikt je rot en rent weg, zo hard als je kunt.
)"));
  WriteLn();
  RunPassage(Run::Away);
  WriteLn();
  LookBack();
  // Two more rounds, so the route is run three times in total. The remark in RunPassage says "drie
  // keer", so the two must change together.
  for (uint8_t pass = 1; pass < 3; ++pass) {
    WriteLn();
    WriteLn(Tr("...je ziet ze nog steeds."));
    WriteLn();
    RunPassage(Run::Away);
    WriteLn();
    LookBack();
  }
}

void Capture() {
  ClearWindow();
  WriteLines(Tr(R"(
...Maar nu ben je zo uitgeput dat de mannen je te pakken krijgen en
doodsbang word je teruggebracht naar de koningin...
)"));
  GetKey();
  WriteLn();
  RunPassage(Run::Back);
  GetKey();
}

void Reward() {
  ClearWindow();
  WriteLines(Tr(R"(
Bij het paleis bedankt de koningin je voor wat je gedaan hebt en ze geeft
je FL 1250,00. Je bedankt haar beleefd en loopt weg. Dan wordt de koningin
ineens overreden door een boot, en is ze weer dood. Toevallig komen er net
twee tekenfilmfiguren langs: een matroos en zijn graatmagere vriendin. Hij
vreet een blik spinazie en meteen zwelt alles bij hem op. De potentiepillen!
Je rent naar de winkel en koopt een pot. Die kost toevallig precies FL 1250,00.
)"));
  GetKey();
}

void Pills() {
  ClearWindow();
  WriteLines(Tr(R"(
Je wilt een paar pillen doorslikken, maar ineens krijg je last van een
spontane aanval van PIEMELUITVALLITIS, waardoor je lid er weer afvalt.
)"));
  GetKey();
  // Not passed through Tr, so it stays in English in every language.
  CenterLine(24, "Hey, haven't I seen this happen before?");
  GetKey();
}

void MixUp() {
  ClearWindow();
  WriteLn(
      Tr("Nu kun je de pillen niet meer opzoeken, je moet snel de wijze man "
         "doorslikken."));
  PauseMs(1500);
  // Drops keys pressed during the pause, so that none is left over for the GetKey at the end,
  // after the corrected sentence.
  DrainKeys();
  CenterLine(3, Tr("Foutje !"));
  PauseMs(1500);
  DrainKeys();
  WriteLn();
  WriteLn(
      Tr("Nu kun je de pillen niet meer doorslikken, je moet snel de wijze "
         "man opzoeken."));
  GetKey();
}

void Departure() {
  WriteLn();
  WriteLn(
      Tr("Je haast je naar de Himalaya om daar de oude wijze kluizenaar te "
         "zoeken."));
  GetKey();
}

}  // namespace

void Chapter14Funeral() {
  Procession();
  Dance();
  Flight();
  Capture();
  Reward();
  Pills();
  MixUp();
  Departure();
}
