// The tram ride home: a stain on the jacket, a washing machine and a
// statement that comes out clean.

#include "console/cp437.h"
#include "console/language.h"
#include "game/chapters.h"
#include "game/pictures/centered.h"
#include "game/pictures/sperm_cell.h"
#include "game/pictures/statement.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

// Tells the ride home and its aftermath as a run of screens, mixing translated prose with
// block-letter pictures and a tune laid out as text. Chapter12Tram calls the scenes in story
// order, and a key press ends each one. Most scenes start by clearing the window, but TheStain
// draws onto what TheRide left there, so those two must stay neighbours. The two word functions
// choose a picture by program language and hand it to the scene that draws it.
static void TheRide() {
  ClearWindow();
  WriteLines(Tr(R"(
Je bedankt de oude man hartelijk en loopt door naar de tramhalte. Daar pak je
de eerste tram naar huis. Pas als de deuren dichtgaan bedenk je dat je niet
eens gevraagd hebt hoe die man eigenlijk heette. Nou ja, jammer dan. De tram
zit zo propvol dat je je bijna niet kunt bewegen. Achter je staat een gabber
met een draagbare cassettespeler, waar keiharde hardcore uit knalt. Hij kan
zijn lol niet op: de hele tijd voel je iets tegen je achterkant bonken. Die
gabber staat zeker te hakken, denk je. Vlak bij je huis stap je uit en je
loopt naar binnen. Als je je jas wilt ophangen zie je dat er een grote vlek
op de achterkant zit. Je bekijkt hem eens goed, je ruikt er even aan en dan
kom je tot de conclusie dat het helaas niks anders dan een grote, kleverige,
witte, vieze, vette...
)"));
  GetKey();
}

// The word that ends the sentence of the ride, in block letters.
static const Picture& StainWord() {
  // Both pictures are built on the first call and kept, so the returned reference stays valid for
  // the rest of the run. The language is asked on every call, not only the first.
  static const Picture dutch = Art(R"(
█   █ █    ████ █  █
█   █ █    █    █ █ 
█   █ █    ███  ██  
 █ █  █    █    █ █ 
  █   ████ ████ █  █
)");
  static const Picture english = Art(R"(
███ ███  █  ███ █  █
█    █  █ █  █  ██ █
███  █  ███  █  █ ██
  █  █  █ █  █  █  █
███  █  █ █ ███ █  █
)");
  return ProgramLanguage() == Language::English ? english : dutch;
}

// What the lad behind was doing, in block letters with a full stop.
static const Picture& RealisationWord() {
  // Block letters cannot go through Tr, so a further language needs its own picture here and a
  // case in the return below.
  static const Picture dutch = Art(R"(
███  █  █ █  █ █  █ ████ █   █   
█  █ █  █ █ █  █ █  █    ██  █   
███  █  █ ██   ██   ███  █ █ █   
█ █  █  █ █ █  █ █  █    █  ██   
█  █ ████ █  █ █  █ ████ █   █ ██
)");
  static const Picture english = Art(R"(
 █     █   ███   █   █  █   █    
 █     █  █   █  ██  █  █  █     
 █  █  █  █████  █ █ █  ███      
 █ █ █ █  █   █  █  ██  █  █     
  █   █   █   █  █   █  █   █ ██ 
)");
  return ProgramLanguage() == Language::English ? english : dutch;
}

// There is no ClearWindow here on purpose: the picture supplies the word that the text of TheRide
// stops short of.
static void TheStain() {
  const Picture& cell = SpermCellPicture();
  const Picture& word = StainWord();
  Picture stain;
  // Joins the two pictures side by side, row by row, with two blanks between. The count comes from
  // the cell, so the word needs at least as many rows as the cell.
  for (int i = 0; i < cell.Height(); ++i)
    stain.lines.push_back(cell.lines[i] + "  " + word.lines[i]);
  CenterPicture(stain, 12);
  // From column 77 the three characters end at column 79, which is why a translation has to keep
  // the exact width.
  MoveTo(77, 17);
  // TRANSLATORS: exact width
  Write(Tr("is."));
  GetKey();
}

static void TheRealisation() {
  ClearWindow();
  WriteLn(
      Tr("Nu snap je het: die gabber achter je stond niet te "
         "hakken, maar lekker te..."));
  GetKey();
  CenterPicture(RealisationWord(), 11);

  // The fan's tune: the higher the row, the higher the note.
  struct Note {
    // Screen position of the first character; the code below turns it into an index by subtracting
    // kTuneRow and kTuneCol.
    int col, row;
    const char* text;
  };
  static const Note tune[] = {
      {10, 23, "Da da"}, {16, 24, "da da"}, {22, 23, "da da"},
      {28, 22, "da da"}, {34, 24, "da da"}, {40, 23, "da da"},
      {46, 22, "da da"}, {52, 23, "da da"}, {58, 22, "na naaaaaa !"},
  };
  // The smallest column and row in the tune, and the span it needs. The last note starts at 58 -
  // 10 = 48 and is 12 characters long, so it ends exactly at 60; a longer one would make its row
  // wider than the others.
  constexpr int kTuneCol = 10, kTuneRow = 22, kTuneWidth = 60;
  Text rows[3] = {Text(kTuneWidth, ' '), Text(kTuneWidth, ' '),
                  Text(kTuneWidth, ' ')};
  // Overwrites blanks with as many characters, so the rows keep one width and CenterLine shifts
  // them equally, which keeps the notes in step. For example {16, 24} goes into rows[2] at offset
  // 6.
  for (const Note& n : tune)
    rows[n.row - kTuneRow].replace(n.col - kTuneCol, Text(n.text).size(),
                                   n.text);
  for (int i = 0; i < 3; ++i) CenterLine(kTuneRow + i, rows[i]);
  GetKey();
}

static void TheWashing() {
  ClearWindow();
  WriteLines(Tr(R"(
Gadverdamme! Je stopt je jas meteen in de wasmachine, zet hem op kookwas en
ploft neer voor de tv. Dan schiet je opeens iets te binnen: het telegram zit
nog in je jaszak! Je rent naar de wasmachine, rukt het telegram eruit en
kijkt of het nog heel is.
)"));
  GetKey();
}

// The two remarks join the picture one key press at a time, on rows 22 and 24, without clearing
// it.
static void TheCleanStatement() {
  ClearWindow();
  DrawBankStatement(false);
  GetKey();
  // TRANSLATORS: exact width
  CenterLine(22, Tr("Wat een mazzel, het hele afschrift is gewoon "
                    "witgewassen, zeg!!!"));
  GetKey();
  // TRANSLATORS: exact width
  CenterLine(24, Tr("Kijk eens aan, je bent helemaal niet blut! Je kunt "
                    "gewoon vogelzaad kopen!"));
  GetKey();
}

static void Television() {
  ClearWindow();
  WriteLines(Tr(R"(
Snel zet je de tv weer aan om naar die presentator te kijken, maar er is nu
een ander aanbod: een elektrische liefdesvibrator, met een gratis tube
glijmiddel erbij. Daar heb je geen boodschap aan: jij wilt eerst je pik
weer goed vast hebben.
)"));
  GetKey();
}

void Chapter12Tram() {
  TheRide();
  TheStain();
  TheRealisation();
  TheWashing();
  TheCleanStatement();
  Television();
}
