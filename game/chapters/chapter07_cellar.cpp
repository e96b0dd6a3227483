// The cellar: the cannibal, the mock heart massage and the way out.
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "game/answer.h"
#include "game/chapters.h"
#include "game/death_screen.h"
#include "game/pictures/screen_crack.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

namespace {

// Centres each line of a UTF-8 passage on consecutive rows from row.
void Lines(int row, std::string_view passage) {
  // Callers give each passage a fixed starting row, so a translation with more lines than the
  // Dutch would run into the text placed below it.
  for (const Text& line : SplitLines(passage).lines) CenterLine(row++, line);
}

void Wait() { GetKey(); }

void IntoTheCellar() {
  ClearWindow();
  SetColor(kLightGray);
  Lines(5, Tr(R"(
Je kijkt nog eens rond in het huisje en ziet een open deur.
Natuurlijk ga je erdoor, want de programmeur wil dat.
Achter de deur gaat een trap naar beneden, naar de kelder.
Onderaan de trap loopt een lange gang, en aan het eind
daarvan staat een kooi. Daarin zit een gevangene.
Het is de gevreesde:
)"));
  CenterLine(12, Tr("HANNIBAL DE KANNIBAAL"));
  Lines(14, Tr(R"(
Hij zit opgesloten omdat hij mensen vermoordt en ze dan opeet.
Hij vindt die kooi helemaal niet erg, hij baalt er niet van.
Hij is dus eigenlijk geen kannibaal maar een kanni-niet-baal.
HA HA HA. Lachen jij! NU!
)"));
  Wait();
}

// The caption follows the body on its second line.
const Picture& DeadPlayer() {
  // The caption is added inside the initialiser, which runs once. Done after it, every call would
  // append the caption again.
  static const Picture pic = [] {
    Picture p = Art(R"(
  _____    ________  +
 / X  / \=|        |=======()  <---
|  X  \  /|________|
 \_____/  ~~~~~~~~~~~~
)");
    p.lines[1] += Tr(" Dit ben jij, dood.");
    return p;
  }();
  return pic;
}

// Leaves the body on the screen. HeartMassage and Revival draw around and over it without clearing
// the window, so they depend on its position here.
void DropDead() {
  ClearWindow();
  CenterLine(
      5, Tr("De kannibaal zegt \"Hallo!\" en jij valt dood neer van schrik."));
  const Picture& body = DeadPlayer();
  for (int i = 0; i < body.Height(); ++i) {
    MoveTo(20, 10 + i);
    WriteLn(body.lines[i]);
  }
  // The heart goes in the first blank inside the trunk: index 11 of the body's second line, so
  // column 20 + 11 and row 10 + 1. If the body moves, this and the face in Revival have to move
  // with it.
  MoveTo(31, 11);
  FastWrite("\x03");
  Wait();
}

// Takes no key at all: whatever is typed waits until it is thrown away.
void HeartMassage() {
  Lines(18, Tr(R"(
AAAARGH! De held is dood! Alleen jij kunt hem nog redden door
hem te reanimeren. Nee, niet reANUSmeren, viezerik!
)"));
  Lines(21, Tr(R"(
Leg je vinger op het scherm, precies op de plek van zijn hart,
en druk dan rustig, één keer per seconde.
)"));
  // The counter stands right behind it, in columns 62 and 63.
  // TRANSLATORS: exact width
  CenterLine(24, Tr("Als de teller op 0 staat moet je beginnen : "));
  // Counts 20 down to 0 inclusive, so 21 steps of a second. The width of 2 makes 9 overwrite both
  // digits of 10.
  for (int counter = 20; counter >= 0; --counter) {
    MoveTo(62, 24);
    WriteNum(counter, 2);
    PauseMs(1000);
  }
  PauseMs(2000);
  SetColor(kLightGray + kBlinking);
  // The blanking below and the crack cover exactly these columns.
  // TRANSLATORS: exact width
  CenterLine(8, Tr("Doorgaan! Vooral doorgaan!"));
  PauseMs(2000);
  // Ends the blinking before the blanks and the scolding are written.
  SetColor(kLightGray);
  MoveTo(29, 8);
  WriteLn(RepeatChar(' ', 24));
  // Wipes the instructions and the counter line in rows 18 to 24 but leaves the body in rows 10 to
  // 13, which Revival still needs.
  for (int row = 18; row <= 24; ++row) {
    MoveTo(1, row);
    WriteLn(RepeatChar(' ', 78));
  }
  Lines(18, Tr(R"(
Sukkel! Hersenloze aardappel!
Druk niet zo hard! Nu heb je een barst in het scherm gedrukt!
)"));
  // Drawn after the text, so that the crack lies on top of it.
  DrawScreenCrack();
  // The player has been told to keep pressing for some 25 seconds. Without this, one of those keys
  // would answer the Wait below and the joke would be gone before it could be read.
  DrainKeys();
  Wait();
}

// Brings the body to life by overwriting four characters of its head, which lies on its side with
// the face towards the trunk.
void Revival() {
  SetColor(kWhite);
  CenterLine(21, Tr("Maar..."));
  // Both eyes are an X at index 3 of their line, so in column 20 + 3, rows 11 and 12. They become
  // a blinking O.
  MoveTo(23, 11);
  SetColor(kLightGray + kBlinking);
  Write("O");
  MoveTo(23, 12);
  SetColor(kLightGray + kBlinking);
  Write("O");
  // The mouth is at index 6, so in column 26. Swapping the two slashes turns its curve the other
  // way round.
  MoveTo(26, 11);
  SetColor(kLightGray);
  Write("\\");
  MoveTo(26, 12);
  SetColor(kLightGray);
  Write("/");
  PauseMs(1000);
  SetColor(kWhite);
  CenterLine(23, Tr("De held leeft weer! Hij is springlevend!"));
  Wait();
}

void Disclaimer() {
  ClearWindow();
  // Revival ends with white as the current colour, so the grey has to be set again.
  SetColor(kLightGray);
  CenterLine(5, Tr("O ja, wat die barst betreft:"));
  Lines(8, Tr(R"(
"De makers zijn niet aansprakelijk voor enige schade aan de
computer of de speler, ontstaan tijdens of door dit programma."
)"));
  Lines(11, Tr(R"(
"Dit programma kan schadelijk zijn voor de gezondheid, kan
epileptische aanvallen en hersenbeschadiging veroorzaken, kan
geslachtsziekten overbrengen en kan een gigantische koppijn geven."
)"));
  CenterLine(15, Tr("Je bent gewaarschuwd."));
  // The crack from the massage went with ClearWindow and is drawn again, over the new text.
  DrawScreenCrack();
  Wait();
}

// Three screens of talk. Within a screen each key adds the next lines lower down and leaves the
// earlier ones standing, so the rows have to keep increasing until the next ClearWindow.
void Dialogue() {
  SetColor(kLightGray);
  ClearWindow();
  CenterLine(
      5,
      Tr("Je staat op en zegt: \"Hoi kannibaal, alles kits achter de rits?\""));
  Wait();
  CenterLine(
      7, Tr("De kannibaal zegt \"Hallo!\" en je valt weer dood van schrik."));
  Wait();
  CenterLine(9, Tr("Grapje. De kannibaal zegt weer wat:"));
  CenterLine(11, Tr("\"Ik heb magische krachten!\""));
  Wait();
  CenterLine(13, Tr("\"O, kunt u dan een ruimteschip voor mij "
                    "tevoorschijn toveren?\""));
  Wait();
  Lines(15, Tr(R"(
"Ruimteschip? Ik zei niet dat ik magische krachten heb.
Ik zei dat ik MAGERE krachten heb. Ik krijg nog niet eens
een pot pindakaas open."
)"));
  Wait();

  ClearWindow();
  Lines(5, Tr(R"(
Je denkt: wat een toffe gast is dat. Maar je bent toch blij
dat hij achter de tralies zit.
"Meneer de kannibaal, mag ik u iets vragen?"
)"));
  Wait();
  Lines(9, Tr(R"(
"Zeg maar Hanni, lekkertje," zegt hij, terwijl hij een mes
slijpt op een slijpsteen die toevallig in zijn kooi ligt.
)"));
  Wait();
  Lines(12, Tr(R"(
"Hanni, weet jij misschien waar ik een nieuw
ruimteschip kan vinden?"
)"));
  Wait();
  Lines(15, Tr(R"(
"NATUURLIJK WEET IK DAT! IK ZIT HIER AL TWINTIG JAAR
OPGESLOTEN IN DEZE KOOI, DUS IK WEET PRECIES WAAR JE
EEN RUIMTESCHIP KUNT VINDEN!"
)"));
  Wait();
  CenterLine(19, Tr("\"Echt waar? Geweldig! Waar dan?\""));
  Wait();
  CenterLine(21, Tr("\"Dat was sarcastisch, sukkel. Ik heb geen idee.\""));
  Wait();

  ClearWindow();
  CenterLine(5, Tr("\"Nou, doei Hanni!\""));
  Wait();
  CenterLine(7, Tr("\"Doei! Tot kijk, en vergeet je reet niet af te vegen!\""));
  Wait();
}

char DoorOrCloth() {
  ClearWindow();
  Lines(5, Tr(R"(
Als je terugloopt door de gang, trekt een gevangene in een andere cel zich af
en mikt de klodder in je gezicht. Bah! Dat is een verwijzing naar de film
"The Silence of the Lambs", die bijna hetzelfde heet als die lamp.
)"));
  Lines(9, Tr(R"(
Je loopt de trap weer op, terug de kamer in. Je moet een
ruimteschip zien te vinden, want het verhaal gaat verder
op een andere planeet dan deze.
)"));
  Lines(13, Tr(R"(
In de kamer is een deur naar buiten, en er staat een klein
tafeltje met een kleedje erover.
)"));
  CenterLine(16, Tr("Wat wil je nu doen : "));
  // The choices start in a fixed column instead of being centred, so that their numbers stand
  // under each other whatever the length of the text.
  MoveTo(20, 18);
  WriteLn(Tr("(1) : Ga door de deur naar buiten"));
  MoveTo(20, 19);
  WriteLn(Tr("(2) : Kijk onder het tafelkleedje"));
  int key = AwaitAnswer("12");
  // Clears for both answers, as neither OutTheDoor nor UnderTheCloth does so before writing.
  ClearWindow();
  return static_cast<char>(key);
}

[[noreturn]] void OutTheDoor() {
  CenterLine(5, Tr("Je loopt naar buiten en nu ben je dood."));
  Wait();
  CenterLine(7, Tr("Wat? Wil je soms weten waarom?"));
  Wait();
  Lines(9, Tr(R"(
Nou, de planeet waar je bent geland heeft geen dampkring, dus
ook geen zuurstof. Daarom is de kannibaal de enige bewoner.
De deur is achter je dichtgevallen, dus je kunt niet meer terug.
Dus ben je dood. Stikdood.
)"));
  Wait();
  DeathScreen();
}

// Ends with the TV being switched on, which is where Chapter08Beach takes up the story.
void UnderTheCloth() {
  Lines(5, Tr(R"(
Op het tafeltje ligt het zakmes van een beroemde tv-klusjesman.
Je pakt het en kijkt onder het tafeltje. Daar liggen toevallig
een paar raketmotoren, een paar vierkante meter titanium
en een benzinemeter.
)"));
  Wait();
  Lines(10, Tr(R"(
Dus bouw je er een koffiezetapparaat van en drink je een bakje
koffie, dat had je hard nodig. Maar je hebt nog geen ruimteschip.
)"));
  CenterLine(13,
             Tr("Omdat je niks beters te doen hebt, zet je de tv maar aan."));
  Wait();
}

}  // namespace

void Chapter07Cellar() {
  // The first four scenes belong together in this order: DropDead draws the body, HeartMassage
  // keeps it on screen and Revival changes its face.
  IntoTheCellar();
  DropDead();
  HeartMassage();
  Revival();
  Disclaimer();
  Dialogue();
  // OutTheDoor does not return, so no else is needed.
  if (DoorOrCloth() == '1') OutTheDoor();
  UnderTheCloth();
}
