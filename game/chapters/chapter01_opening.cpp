// The title screens, the forced typing and the first typed-command parser:
// pick up the fallen-off member, take the tape and tape it back on.
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "game/chapters.h"

namespace {

constexpr std::string_view kForcedWord = "rukken";

Text gCommandLine;
bool gOrganPickedUp = false;
bool gTapeTaken = false;
bool gChapterWon = false;

void LineAt(int col, int row, std::string_view text) {
  MoveTo(col, row);
  WriteLn(text);
}

void TitleScreen() {
  SetColor(kLightGray);
  ClearWindow();
  LineAt(1, 1, "Het is : Gepatenteerd");
  LineAt(30, 5, "Snorkade");
  LineAt(4, 10,
         "Dit spel neemt je mee op een fantastische, gigantische en "
         "ongelofelijk");
  LineAt(4, 11,
         "nutteloze reis. De graphics zijn foeilelijk en uit je speakers zal "
         "nooit,");
  LineAt(4, 12, "maar dan ook echt nooit, ook maar een piepje komen.");
  LineAt(40, 13, "(ofzo)");
  LineAt(5, 18,
         "Everyone who took part in this game was trained to do stupid "
         "stunts");
  LineAt(5, 19, "and died several times in less than one second.");
  LineAt(5, 20, "So kids, do NOT try this at home!");
  LineAt(1, 24, "Druk GEEN toets om verder te gaan...");
  GetKey();
}

void SecondScreen() {
  ClearWindow();
  LineAt(22, 5, "Ik zei : DRUK GEEN toets in, KNEUS");
  LineAt(22, 7, "maar we gaan toch maar door...");
  GetKey();
}

// Whatever is typed, the forced word appears, one letter per key code.
void ForcedTyping() {
  Write(">");
  for (char letter : kForcedWord) {
    GetKey();
    WriteChar(static_cast<unsigned char>(letter));
  }
  while (GetKey() != 13) {
  }
  WriteLn();
  WriteLn("Sjeezus, smerige GOORLAP.");
  WriteLn();
}

void Scene() {
  ClearWindow();
  WriteLn(
      "Je zit op de bank naar de tv te kijken. De tv staat aan en op het "
      "tafeltje");
  WriteLn("ligt een rol plakband");
  WriteLn("Wat wil je doen?");
  SetWindow(1, 5, 80, 25);
  ForcedTyping();
  ForcedTyping();
  WriteLn(
      "Vooruit dan maar, je gaat lekker zitten rukken. En PLOP: je penis "
      "valt eraf!");
  WriteLn(
      "(Een penis is dat slappe slurfje tussen je benen, voor wie dat nog "
      "niet wist.)");
  GetKey();
  SetWindow(1, 1, 80, 25);
  LineAt(23, 2, "Je afgevallen pik ligt op de grond.");
  SetWindow(1, 5, 80, 25);
  ClearWindow();
}

void ReadCommand() {
  WriteLn();
  Write(">");
  gCommandLine = ReadLine();
  for (char& c : gCommandLine) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  WriteLn();
}

bool ContainsWord(std::string_view keyword) {
  return gCommandLine.find(keyword) != Text::npos;
}

void DelayedReply() {
  WriteLn(
      "   AARGH! Je geliefde geslachtsdeel (wat een woord, "
      "geslachtsdeel, het klinkt");
  Write("   wacht...");
  PauseMs(5000);
  WriteLn(" als een enge ziekte) ligt");
  WriteLn(
      "   nog steeds op de grond weg te rotten. Waar wilde je hem dan "
      "eigenlijk aan");
  WriteLn("   vastplakken, slimmerik?");
}

void WinningText() {
  SetWindow(1, 1, 80, 25);
  ClearWindow();
  WriteLn(
      "    Met chirurgische precisie plak je je lid terug op de plek waar "
      "het hoort.");
  WriteLn(
      "    Je kijkt er trots naar en brult: \"YES! Hij zit er weer aan, "
      "nu kan ik weer");
  WriteLn(
      "    lekker pissen en rukken!\" Dat je zo smerig praat maakt nu "
      "niks meer uit,");
  WriteLn("    want...");
  WriteLn();
  WriteLn("    JE HEBT HET EERSTE DEEL VAN HET SPEL UITGESPEELD!");
}

// The first rule whose condition holds answers; the rest are not tried.
void Answer() {
  const bool takes = ContainsWord("PAK") || ContainsWord("RAAP");
  const bool sticks = ContainsWord("PLAK") || ContainsWord("STOP");
  const bool organ = ContainsWord("PENIS") || ContainsWord("PIK");
  const bool tape =
      ContainsWord("PLAK") || ContainsWord("TAPE") || ContainsWord("BAND");
  const bool both = gOrganPickedUp && gTapeTaken;
  // "LUL" names the member only for the winning rule, so it passes the
  // request for clarity once both flags make that rule reachable.
  if (takes && organ) {
    WriteLn("    Je pakt je penis van de vloer.");
    gOrganPickedUp = true;
  } else if (takes && tape) {
    WriteLn(
        "    Je grijpt de plakband van de tafel. (3x raden wat je nu moet "
        "doen)");
    gTapeTaken = true;
  } else if (sticks && organ && !gOrganPickedUp && !gTapeTaken) {
    DelayedReply();
  } else if (sticks && !organ && !(both && ContainsWord("LUL"))) {
    WriteLn("  Kan je iets duidelijker zijn?");
  } else if (ContainsWord("PAK") && !both) {
    WriteLn("  Wat wil je pakken?");
  } else if (ContainsWord("PLAK") && !gOrganPickedUp) {
    WriteLn("  Je pik ligt nog op de grond.");
  } else if (ContainsWord("PLAK") && !gTapeTaken) {
    WriteLn("  Je hebt de plakband nog niet.");
  } else if (sticks && (organ || ContainsWord("LUL")) && both) {
    WinningText();
    gChapterWon = true;
  } else {
    WriteLn("Kneus, dat kan niet in dit spel...");
  }
}

}  // namespace

void Chapter01Opening() {
  gOrganPickedUp = false;
  gTapeTaken = false;
  gChapterWon = false;
  TitleScreen();
  SecondScreen();
  Scene();
  while (!gChapterWon) {
    ReadCommand();
    Answer();
  }
}
