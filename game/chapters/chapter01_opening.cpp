// The title screens, the forced typing and the first typed-command parser:
// pick up the fallen-off member, take the tape and tape it back on.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/language.h"
#include "game/answer.h"
#include "game/chapters.h"
#include "texts/translate.h"

using namespace console;

namespace {

// What the chapter knows between commands.
struct OpeningState {
  Text commandLine;
  bool organPickedUp = false;
  bool tapeTaken = false;
  bool chapterWon = false;
};
OpeningState gOpening;

void LineAt(int col, int row, std::string_view text) {
  MoveTo(col, row);
  WriteLn(text);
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
  for (char letter : Tr("rukken")) {
    GetKey();
    WriteChar(static_cast<unsigned char>(letter));
  }
  AwaitAnswer("\r");
  WriteLn();
  WriteLn(Tr("Sjeezus, smerige GOORLAP."));
  WriteLn();
}

void Scene() {
  ClearWindow();
  WriteLn(
      Tr("Je zit op de bank naar de tv te kijken. De tv staat aan en op het "
         "tafeltje"));
  // TRANSLATORS: exact width
  WriteLn(Tr("ligt een rol plakband"));
  WriteLn(Tr("opening scene", "Wat wil je doen?"));
  SetWindow(1, 5, 80, 25);
  ForcedTyping();
  ForcedTyping();
  WriteLn(
      Tr("Vooruit dan maar, je gaat lekker zitten rukken. En PLOP: je penis "
         "valt eraf!"));
  WriteLn(
      Tr("(Een penis is dat slappe slurfje tussen je benen, voor wie dat nog "
         "niet wist.)"));
  GetKey();
  SetWindow(1, 1, 80, 25);
  LineAt(23, 2, Tr("Je afgevallen pik ligt op de grond."));
  SetWindow(1, 5, 80, 25);
  ClearWindow();
}

void ReadCommand() {
  WriteLn();
  Write(">");
  gOpening.commandLine = ReadLine();
  for (char& c : gOpening.commandLine) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  WriteLn();
}

bool ContainsWord(std::string_view keyword) {
  return gOpening.commandLine.find(keyword) != Text::npos;
}

// What a command names, as the rules ask it.
struct Command {
  bool takes;     // a taking verb
  bool asksWhat;  // a taking verb that, on its own, asks what to take
  bool sticks;    // a sticking verb
  bool toldWhy;   // a sticking verb that is told what is still missing
  bool organ;     // the member, by a word the narrator takes seriously
  bool rude;      // the member by the word that only counts to win
  bool tape;
};

// Dutch: keywords anywhere in the line, inside longer words too, so
// plakband holds both the sticking verb and the tape.
Command DutchCommand() {
  const bool plak = ContainsWord("PLAK");
  return {ContainsWord("PAK") || ContainsWord("RAAP"),
          ContainsWord("PAK"),
          plak || ContainsWord("STOP"),
          plak,
          ContainsWord("PENIS") || ContainsWord("PIK"),
          ContainsWord("LUL"),
          plak || ContainsWord("TAPE") || ContainsWord("BAND")};
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && !(line[at] >= 'A' && line[at] <= 'Z')) ++at;
    size_t end = at;
    while (end < line.size() && line[end] >= 'A' && line[end] <= 'Z') ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

bool IsOneOf(std::string_view word,
             std::initializer_list<std::string_view> list) {
  for (std::string_view w : list)
    if (word == w) return true;
  return false;
}

// English: whole words, as a player types them: a verb, what it is done
// to and a tail ("pick the tape up", "tape it back on"). Articles, "back",
// "on" and the like name nothing and are passed over; "it" after a
// sticking verb can only be the member, there being nothing else to stick.
Command EnglishCommand() {
  const std::vector<std::string_view> words = Words(gOpening.commandLine);
  Command c{};
  bool up = false, pick = false, startsClause = true, afterUse = false;
  for (std::string_view w : words) {
    const bool verbPlace = startsClause;
    startsClause = IsOneOf(w, {"AND", "THEN", "I", "PLEASE"});
    const bool usedIt = afterUse && w == "IT";
    afterUse = w == "USE";
    if (IsOneOf(w, {"TAKE", "GET", "GRAB", "PICKUP"})) {
      c.takes = true;
    } else if (w == "PICK") {
      pick = true;
    } else if (w == "UP") {
      up = true;
    } else if (IsOneOf(w,
                       {"PUT", "STICK", "ATTACH", "REATTACH", "FIX", "USE"}) ||
               (verbPlace && IsOneOf(w, {"TAPE", "SELLOTAPE"}))) {
      c.sticks = true;
    } else if (IsOneOf(w, {"PENIS", "WILLY", "MEMBER", "DICK", "COCK"})) {
      c.organ = true;
    } else if (w == "KNOB") {
      c.rude = true;
    } else if (IsOneOf(w, {"TAPE", "SELLOTAPE", "ROLL"})) {
      c.tape = true;
    } else if (w == "IT" && !usedIt) {
      c.organ = c.organ || c.sticks;
    }
  }
  c.takes = c.takes || (pick && up);
  c.asksWhat = c.takes;
  c.toldWhy = c.sticks;
  return c;
}

void DelayedReply() {
  WriteLn(
      Tr("   AARGH! Je geliefde geslachtsdeel (wat een woord, "
         "geslachtsdeel, het klinkt"));
  Write(Tr("   wacht..."));
  PauseMs(5000);
  WriteLn(Tr(" als een enge ziekte) ligt"));
  WriteLn(
      Tr("   nog steeds op de grond weg te rotten. Waar wilde je hem dan "
         "eigenlijk aan"));
  WriteLn(Tr("   vastplakken, slimmerik?"));
}

void WinningText() {
  SetWindow(1, 1, 80, 25);
  ClearWindow();
  WriteLn(
      Tr("    Met chirurgische precisie plak je je lid terug op de plek waar "
         "het hoort."));
  WriteLn(
      Tr("    Je kijkt er trots naar en brult: \"YES! Hij zit er weer aan, "
         "nu kan ik weer"));
  WriteLn(
      Tr("    lekker pissen en rukken!\" Dat je zo smerig praat maakt nu "
         "niks meer uit,"));
  // TRANSLATORS: width 79
  WriteLn(Tr("    want..."));
  WriteLn();
  WriteLn(Tr("    JE HEBT HET EERSTE DEEL VAN HET SPEL UITGESPEELD!"));
}

// The first rule whose condition holds answers; the rest are not tried.
void Answer() {
  const Command c = ProgramLanguage() == Language::English ? EnglishCommand()
                                                           : DutchCommand();
  const bool both = gOpening.organPickedUp && gOpening.tapeTaken;
  // The rude word names the member only for the winning rule, so it passes
  // the request for clarity once both flags make that rule reachable.
  if (c.takes && c.organ) {
    WriteLn(Tr("    Je pakt je penis van de vloer."));
    gOpening.organPickedUp = true;
  } else if (c.takes && c.tape) {
    WriteLn(
        Tr("    Je grijpt de plakband van de tafel. (3x raden wat je nu moet "
           "doen)"));
    gOpening.tapeTaken = true;
  } else if (c.sticks && c.organ && !gOpening.organPickedUp &&
             !gOpening.tapeTaken) {
    DelayedReply();
  } else if (c.sticks && !c.organ && !(both && c.rude)) {
    WriteLn(Tr("  Kan je iets duidelijker zijn?"));
  } else if (c.asksWhat && !both) {
    WriteLn(Tr("  Wat wil je pakken?"));
  } else if (c.toldWhy && !gOpening.organPickedUp) {
    WriteLn(Tr("  Je pik ligt nog op de grond."));
  } else if (c.toldWhy && !gOpening.tapeTaken) {
    WriteLn(Tr("  Je hebt de plakband nog niet."));
  } else if (c.sticks && (c.organ || c.rude) && both) {
    WinningText();
    gOpening.chapterWon = true;
  } else {
    WriteLn(Tr("Kneus, dat kan niet in dit spel..."));
  }
}

}  // namespace

void Chapter01Opening() {
  gOpening = OpeningState{};
  TitleScreen();
  SecondScreen();
  Scene();
  while (!gOpening.chapterWon) {
    ReadCommand();
    Answer();
  }
}
