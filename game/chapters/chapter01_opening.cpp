// The title screens, the forced typing and the first typed-command parser:
// pick up the fallen-off member, take the tape and tape it back on.
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "console/language.h"
#include "game/chapters.h"
#include "texts/translate.h"

namespace {

// The words the parser looks for, upper case, matched anywhere in the
// upper-cased line. Each edition has its own, playing the same parts.
struct CommandWords {
  std::string_view take;    // on its own it asks what to take
  std::string_view pickUp;  // on its own it means nothing
  std::string_view stick;   // also names the tape
  std::string_view put;
  std::string_view penis;
  std::string_view slang;  // the member as the penis is
  std::string_view rude;   // the member only when it wins
  std::string_view tape;
  std::string_view roll;
};

constexpr CommandWords kDutchWords = {"PAK", "RAAP", "PLAK", "STOP", "PENIS",
                                      "PIK", "LUL",  "TAPE", "BAND"};
constexpr CommandWords kEnglishWords = {
    "TAKE", "PICK", "STICK", "PUT", "PENIS", "WILLY", "KNOB", "TAPE", "ROLL"};

Text gCommandLine;
bool gOrganPickedUp = false;
bool gTapeTaken = false;
bool gChapterWon = false;

void LineAt(int col, int row, std::string_view utf8) {
  MoveTo(col, row);
  WriteLn(Cp437(utf8));
}

void TitleScreen() {
  SetColor(kLightGray);
  ClearWindow();
  LineAt(1, 1, Tr("Het is : Gepatenteerd"));
  LineAt(30, 5, "Snorkade");
  LineAt(4, 10,
         Tr("Dit spel neemt je mee op een fantastische, gigantische en "
            "ongelofelijk"));
  LineAt(4, 11,
         Tr("nutteloze reis. De graphics zijn foeilelijk en uit je speakers "
            "zal nooit,"));
  LineAt(4, 12, Tr("maar dan ook echt nooit, ook maar een piepje komen."));
  LineAt(40, 13, Tr("(ofzo)"));
  LineAt(5, 18,
         "Everyone who took part in this game was trained to do stupid "
         "stunts");
  LineAt(5, 19, "and died several times in less than one second.");
  LineAt(5, 20, "So kids, do NOT try this at home!");
  LineAt(1, 24, Tr("Druk GEEN toets om verder te gaan..."));
  GetKey();
}

void SecondScreen() {
  ClearWindow();
  LineAt(22, 5, Tr("Ik zei : DRUK GEEN toets in, KNEUS"));
  LineAt(22, 7, Tr("maar we gaan toch maar door..."));
  GetKey();
}

// Whatever is typed, the forced word appears, one letter per key code.
void ForcedTyping() {
  Write(">");
  // TRANSLATORS: exact width
  for (char letter : Cp437(Tr("rukken"))) {
    GetKey();
    WriteChar(static_cast<unsigned char>(letter));
  }
  while (GetKey() != 13) {
  }
  WriteLn();
  WriteLn(Cp437(Tr("Sjeezus, smerige GOORLAP.")));
  WriteLn();
}

void Scene() {
  ClearWindow();
  WriteLn(Cp437(
      Tr("Je zit op de bank naar de tv te kijken. De tv staat aan en op het "
         "tafeltje")));
  // TRANSLATORS: exact width
  WriteLn(Cp437(Tr("ligt een rol plakband")));
  WriteLn(Cp437(Tr("opening scene", "Wat wil je doen?")));
  SetWindow(1, 5, 80, 25);
  ForcedTyping();
  ForcedTyping();
  WriteLn(Cp437(
      Tr("Vooruit dan maar, je gaat lekker zitten rukken. En PLOP: je penis "
         "valt eraf!")));
  WriteLn(Cp437(
      Tr("(Een penis is dat slappe slurfje tussen je benen, voor wie dat nog "
         "niet wist.)")));
  GetKey();
  SetWindow(1, 1, 80, 25);
  LineAt(23, 2, Tr("Je afgevallen pik ligt op de grond."));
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
      Cp437(Tr("   AARGH! Je geliefde geslachtsdeel (wat een woord, "
               "geslachtsdeel, het klinkt")));
  Write(Cp437(Tr("   wacht...")));
  PauseMs(5000);
  WriteLn(Cp437(Tr(" als een enge ziekte) ligt")));
  WriteLn(
      Cp437(Tr("   nog steeds op de grond weg te rotten. Waar wilde je hem dan "
               "eigenlijk aan")));
  WriteLn(Cp437(Tr("   vastplakken, slimmerik?")));
}

void WinningText() {
  SetWindow(1, 1, 80, 25);
  ClearWindow();
  WriteLn(Cp437(
      Tr("    Met chirurgische precisie plak je je lid terug op de plek waar "
         "het hoort.")));
  WriteLn(Cp437(
      Tr("    Je kijkt er trots naar en brult: \"YES! Hij zit er weer aan, "
         "nu kan ik weer")));
  WriteLn(
      Cp437(Tr("    lekker pissen en rukken!\" Dat je zo smerig praat maakt nu "
               "niks meer uit,")));
  // TRANSLATORS: width 79
  WriteLn(Cp437(Tr("    want...")));
  WriteLn();
  WriteLn(Cp437(Tr("    JE HEBT HET EERSTE DEEL VAN HET SPEL UITGESPEELD!")));
}

// The first rule whose condition holds answers; the rest are not tried.
void Answer() {
  const CommandWords& w =
      ProgramLanguage() == Language::English ? kEnglishWords : kDutchWords;
  const bool takes = ContainsWord(w.take) || ContainsWord(w.pickUp);
  const bool sticks = ContainsWord(w.stick) || ContainsWord(w.put);
  const bool organ = ContainsWord(w.penis) || ContainsWord(w.slang);
  const bool tape =
      ContainsWord(w.stick) || ContainsWord(w.tape) || ContainsWord(w.roll);
  const bool both = gOrganPickedUp && gTapeTaken;
  // The rude word names the member only for the winning rule, so it passes
  // the request for clarity once both flags make that rule reachable.
  if (takes && organ) {
    WriteLn(Cp437(Tr("    Je pakt je penis van de vloer.")));
    gOrganPickedUp = true;
  } else if (takes && tape) {
    WriteLn(Cp437(
        Tr("    Je grijpt de plakband van de tafel. (3x raden wat je nu moet "
           "doen)")));
    gTapeTaken = true;
  } else if (sticks && organ && !gOrganPickedUp && !gTapeTaken) {
    DelayedReply();
  } else if (sticks && !organ && !(both && ContainsWord(w.rude))) {
    WriteLn(Cp437(Tr("  Kan je iets duidelijker zijn?")));
  } else if (ContainsWord(w.take) && !both) {
    WriteLn(Cp437(Tr("  Wat wil je pakken?")));
  } else if (ContainsWord(w.stick) && !gOrganPickedUp) {
    WriteLn(Cp437(Tr("  Je pik ligt nog op de grond.")));
  } else if (ContainsWord(w.stick) && !gTapeTaken) {
    WriteLn(Cp437(Tr("  Je hebt de plakband nog niet.")));
  } else if (sticks && (organ || ContainsWord(w.rude)) && both) {
    WinningText();
    gChapterWon = true;
  } else {
    WriteLn(Cp437(Tr("Kneus, dat kan niet in dit spel...")));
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
