// Chapter 13: bird seed from a muddled shop, a dream that turns into a
// nightmare, and the newspaper that sends the player on his way.
#include "console/console.h"
#include "console/cp437.h"
#include "game/chapters.h"
#include "game/pictures/sleeper.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

namespace {

// Runs from the shop through a timed dream to a two-page newspaper, with Chapter13Newspaper as the
// entry point. Most screens print translated text and wait for a key, while Dream runs on pauses
// alone and reads no keys. Dream hides the cursor and leaves it hidden; Awake shows it again and
// discards the keys typed meanwhile, so the two belong together in that order. The newspaper is
// put together by NewspaperPage from a shared masthead, one of two bodies and a bottom border.
void Wait() { GetKey(); }

// One screen that grows with the key presses. The last two paragraphs appear together, with no
// wait between them.
void Shop() {
  ClearWindow();
  WriteLines(Tr(R"(
Je hebt geen flauw idee hoe je je verloren lid weer goed vastgezet krijgt.
Maar eerst het belangrijkste: nu je geld genoeg hebt, ga je eindelijk
vogelzaad halen voor in je kussen.
)"));
  Wait();
  WriteLn();
  WriteLines(Tr(R"(
Je loopt terug naar het centrum en vraagt je af waar je vogelzaad kunt kopen.
Natuurlijk, bij de wasserette! Dus je loopt de snackbar binnen.
Daar staan een paar mensen kleren te passen, dus je concludeert dat ze
hier wel vogelzaad zullen verkopen.
)"));
  Wait();
  WriteLn();
  WriteLines(Tr(R"(
Bij de kassa vraag je om vogelzaad. "Natuurlijk hebben we dat," zegt de
caissière, "we zijn hier toch zeker niet voor niks een radiozender!"
Ze geeft je een klein zakje voor honderd gulden.
)"));
  WriteLn();
  WriteLines(Tr(R"(
Je betaalt met je pinpas. Omdat je zo'n aardige klant bent, krijg je er
gratis een sportwagen en een krant bij. Je verlaat de supermarkt en haalt
de sportwagen op achter de winkel.
)"));
  Wait();
}

void Home() {
  ClearWindow();
  WriteLines(Tr(R"(
Met gierende banden scheur je in de sportwagen naar huis.
Daar stop je het vogelzaad meteen in je kussen.
Je bent benieuwd of het nu ook helpt tegen je menstruatieklachten,
dus je gaat er direct op liggen om het kussen uit te proberen.
)"));
  Wait();
}

// TrLater leaves the strings untranslated in this constant table; Caption passes them to Tr when
// they are shown. Dream and Caption both rely on there being five, with the last one treated
// differently.
constexpr const char* kCaptions[] = {
    // TRANSLATORS: width 58
    TrLater("Je droomt over een beeldschone vrouw..."),
    // TRANSLATORS: width 58
    TrLater("Langzaam trekt ze haar bloesje en haar beha uit..."),
    // TRANSLATORS: width 58
    TrLater("Dan trekt ze heel langzaam haar broek uit..."),
    // TRANSLATORS: width 58
    TrLater("En dan, eindelijk, gaat ook haar onderbroek nog uit..."),
    TrLater("...en dan zie je dat ze een snor en een piemel heeft! AAH!"),
};

// Centred in blanks of one width, so that each caption covers the one
// before it; the last is a column shorter but the fourth ends in a blank.
Text Caption(int i) {
  const Text text = Tr(kCaptions[i]);
  // A text may not be longer than this, or the blanks below would come out negative. The first
  // four are held to 58 and so keep at least one blank on the right; the last fills its 58 columns
  // completely in Dutch.
  const int width = i < 4 ? 59 : 58;
  // Integer division sends an odd blank to the right. The first caption has 39 characters and gets
  // (59 - 39) / 2 = 10 on both sides; the second has 50 and gets 4 on the left and 5 on the right.
  const int left = (width - static_cast<int>(text.size())) / 2;
  Text padded = RepeatChar(' ', left) + text;
  return padded + RepeatChar(' ', width - static_cast<int>(padded.size()));
}

// Takes about 15 seconds whatever the player does: five captions of 2000 ms, four pauses of 500 ms
// and a final 3000 ms. The cursor stays hidden on return.
void Dream() {
  HideCursor();
  ClearWindow();
  DrawSleeperBed();
  SleeperSnore();
  for (int i = 0; i < 5; ++i) {
    CenterLine(19, Caption(i));
    PauseMs(2000);
    // Captions 0 to 3 are followed by bump steps 1 to 4. The fifth caption is the turn of the
    // dream, so it gets no further step and SleeperBumpSinks follows the loop instead.
    if (i < 4) {
      SleeperBump(i + 1);
      PauseMs(500);
    }
  }
  SleeperBumpSinks();
  PauseMs(3000);
}

void Awake() {
  // Undoes the HideCursor of Dream, before there is text to read again.
  ShowCursor();
  ClearWindow();
  WriteLn();
  WriteLines(Tr(R"(
Badend in het zweet word je wakker uit deze verschrikkelijke nachtmerrie.
Van vogelzaad in je kussen ga je dus ook niet beter slapen.
)"));
  WriteLn();
  WriteLines(Tr(R"(
Dan bedenk je ineens dat je een man bent, en dus helemaal geen
menstruatiecyclus hebt om je zorgen over te maken.
)"));
  // Keys pressed during the dream are still queued. Without this the Wait below could take one of
  // them and wipe the text before it is read.
  DrainKeys();
  Wait();
  ClearWindow();
  WriteLines(Tr(R"(
Je besluit om maar eens rustig de krant te gaan lezen.
)"));
  Wait();
}

// Border, masthead and separator; the bottom border closes every page.
const Picture& Masthead() {
  // TRANSLATORS: exact width
  static const Picture head = SplitLines(Tr(R"(
╔════════════════════════════════════════════════════════════════════════════╗
║  DE DAGELIJKSE SNOR  -  Jaargang 13, nr. 42  -  1 april  -  Prijs ƒ 1,75   ║
╟────────────────────────────────────────────────────────────────────────────╢
)"));
  // Split once, on the first call, and then shared by both pages; the caller gets a reference to
  // the kept picture, not a copy.
  return head;
}

// Eighteen rows, as in PageTwo. With three rows of masthead and one of border that makes the 22
// that NewspaperPage counts on, so a row added here pushes the border down.
const Picture& PageOne() {
  // TRANSLATORS: exact width
  static const Picture page = SplitLines(Tr(R"(
║ KONINGIN OVERLEDEN: HEEL HET LAND IN DE ROUW            │ WEERBERICHT      ║
║                                                         │ Morgen valt er   ║
║ Gisteren is onze geliefde koningin heel plotseling      │ weer. Meestal    ║
║ overleden. Ze verslikte zich tijdens het ontbijt in een │ naar beneden.    ║
║ extra zacht gekookt eitje. De hofarts kwam nog snel met │                  ║
║ de fietspomp, maar dat mocht helaas niet meer baten.    │ SPORT            ║
║ Morgen trekt de rouwstoet over de snelweg naar het      │ FC Snor verliest ║
║ graf. Het verkeer wordt verzocht om niet te toeteren.   │ van zichzelf met ║
║                                                         │ 0-3. De trainer  ║
║ MAN BIJT HOND                                           │ is tevreden.     ║
║                                                         │                  ║
║ In Ergens-aan-Zee heeft een man een hond gebeten. De    │ BEURS            ║
║ hond is geschrokken en laat zich voorlopig niet meer    │ Vogelzaad stijgt ║
║ aaien. De man zegt dat het per ongeluk was: hij dacht   │ met 300 procent. ║
║ dat het een frikandel was.                              │ Niemand snapt    ║
║                                                         │ waarom.          ║
║ KOE OP HET DAK: NIEMAND WEET HOE ZE ER IS GEKOMEN       │                  ║
║                                                         │              (1) ║
)"));
  return page;
}

const Picture& PageTwo() {
  // TRANSLATORS: exact width
  static const Picture page = SplitLines(Tr(R"(
║               NIEUW: DE SUPERPIL!                │   WIJZE MAN WEET RAAD   ║
║                                                  │                         ║
║ Last van een slap gevoel in de broek? Neem de    │ Hoog in de Himalaya     ║
║ SUPERPIL! Eén pil en hij staat drie dagen lang   │ woont een oude wijze    ║
║ als een vlaggenmast. Bijwerkingen: oorsuizen,    │ kluizenaar die alles    ║
║ groene tenen en spontaan jodelen. Per pot te     │ kan maken. Hij is ge-   ║
║ koop bij iedere supermarkt en wasserette.        │ specialiseerd in het    ║
║ ─────────────────────────────────────────────────┘ weer aanzetten van      ║
║ KLEINTJES                                          losse lichaamsdelen.    ║
║ Te koop: linkerschoen,  │ Gezocht: rechterschoen, │ Kwijt: mijn verstand.  ║
║ maat 43, nooit gedragen │ maat 43, liefst nieuw.  │ Eerlijke vinder mag    ║
║ Tel. 0123-4567          │ Tel. 0123-4568          │ het houden.            ║
║                         │                         │                        ║
║ Te koop: hamster die    │ Wie ruilt mijn schoon-  │ Gratis af te halen:    ║
║ koffie zet en wat       │ moeder voor een fiets?  │ een gat in de weg.     ║
║ Frans spreekt.          │ Bel na 18.00 uur.       │ Zelf schep meenemen.   ║
║                         │                         │                        ║
║ Ook adverteren in De Dagelijkse Snor? Bel 0123-9999 en vraag naar Truus.   ║
)"));
  return page;
}

// 78 columns a line, so no line wraps and the page fills rows 1 to 22.
void NewspaperPage(const Picture& body) {
  ClearWindow();
  for (const Text& line : Masthead().lines) WriteLn(line);
  for (const Text& line : body.lines) WriteLn(line);
  // Character 205 is the double horizontal line in code page 437. Seventy-six of them and two
  // corners make the same 78 columns as the lines above.
  WriteLn("╚"_cp + RepeatChar(205, 76) + "╝"_cp);
  Wait();
}

}  // namespace

void Chapter13Newspaper() {
  Shop();
  Home();
  Dream();
  Awake();
  NewspaperPage(PageOne());
  // Row 24 lies below the 22 rows of the page, so the remark appears under the finished page after
  // its first key press. The next NewspaperPage clears it away.
  CenterLine(24, Tr("Hier staat ook niks interesants. Je slaat de pagina om."));
  Wait();
  NewspaperPage(PageTwo());
}
