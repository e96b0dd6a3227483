// The park: a samurai grandmother, a lost member and a man who walks on
// the water.

#include "game/chapters.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

// Plays three text scenes in a fixed order, with Chapter11Park as the one entry that other files
// can call. A scene clears the window, prints translated blocks and waits for a key, so the reader
// sets the pace. The functions share no variables; only the screen and the thread of the story
// pass from one to the next.
static void TheOldLady() {
  ClearWindow();
  WriteLn();
  WriteLn();
  WriteLines(Tr(R"(
Op weg naar huis loop je door het park. Midden in het park ligt een pleintje
vol duiven. Op een van de bankjes rond het pleintje zit een oud vrouwtje de
duiven te voeren. Die heeft vast vogelzaad bij zich, denk je. Voorzichtig
sluip je door de bosjes naar de achterkant van het bankje, waar je je achter
een dikke struik verstopt.

Je raapt een flinke tak op die van een boom is gevallen. Heel zachtjes sluip
je naar het oude wijf toe, je heft de tak hoog boven je hoofd en je slaat
haar keihard op haar kop, maar...
)"));
  // The block above breaks off at "maar...". This key press holds back the surprise, which then
  // lands under the same text because nothing clears the window in between.
  GetKey();
  WriteLines(Tr(R"(

Ze blijkt een             SAMOERAI-OMA         te zijn! Oei oei!

Bliksemsnel trekt ze een zwaard uit haar wandelstok. Met een paar halen snijdt
ze je riem door, zodat je broek op je enkels zakt, en hakt ze je edele delen
eraf. Daarna rent ze giechelend weg. "Verdomme," vloek je, "zijn ze er nou
alweer af!"
)"));
  GetKey();
}

static void ThePond() {
  ClearWindow();
  WriteLn();
  WriteLines(Tr(R"(
Je hebt ooit eens gelezen dat je een afgehakte vinger in je mond moet
bewaren, zodat hij er later weer aangenaaid kan worden.

Dus stop je je lul maar in je mond. Bah, hij smaakt naar oude kaas.

Je trekt je broek weer op en gaat op zoek naar het vogelzaad. Maar het oude
wijf gaf de duiven helemaal geen zaad, alleen oud brood! Nu sta je hier dus
voor niks, met je lul in je mond.

Met moeite loop je verder en je komt bij de vijver. Opeens wordt het donker
en er steekt een flinke storm op. Midden op de vijver dobbert een bootje. Op
de boeg staat een man in een lang gewaad. Hij steekt zijn armen uit over
het water en meteen gaat de storm liggen. Het wordt weer licht en de vogels
beginnen weer te fluiten.

De man stapt uit het bootje. Nou, die verzuipt, denk je nog. Maar in plaats
van te zinken loopt hij gewoon over het water naar je toe. Zijn voeten worden
niet eens nat.
)"));
  GetKey();
}

static void TheMiracle() {
  ClearWindow();
  WriteLn();
  WriteLines(Tr(R"(
"Goedendag, mijn zoon," zegt de man. Je kunt niks terugzeggen, want je mond
zit vol. "Ik zie dat je wel wat hulp kunt gebruiken," zegt hij. Hij pakt je
verloren deel uit je mond, zet het terug op zijn plek en FLITS! Met een fel
licht zit alles weer vast. Stomverbaasd roep je: "Jezus, Gerrit, dat is
fantastisch!"
)"));
  GetKey();
}

// The order carries the plot: TheOldLady causes the loss, ThePond fills the player's mouth and
// brings the man ashore, and TheMiracle relies on both when the player cannot answer him.
void Chapter11Park() {
  TheOldLady();
  ThePond();
  TheMiracle();
}
