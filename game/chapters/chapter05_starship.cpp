// On the bridge of the starship: the captain's chair kills, the other
// answer warps off until the ship falls apart and the player drifts away.
#include <cstdint>
#include <string_view>

#include "game/answer.h"
#include "game/chapters.h"
#include "game/death_screen.h"
#include "game/pictures/starship.h"
#include "kit/art.h"
#include "kit/screenkit.h"

[[noreturn]] static void CaptainsChair() {
  WriteLines(R"(
Je ploft neer in de kapiteinsstoel. Helaas hebben de gevreesde Kringels er een
hyper-quantum-gestabiliseerde antimateriepunaise in verstopt. AUW! De
scheepsdokter komt aangerend en zwaait een piepend apparaatje over je heen,
maar het is al te laat. Het bloed gutst uit je kont en je voelt je langzaam
leeglopen als een lek luchtbed.
)");
  WriteLn();
  Write("Met je laatste adem kreun je nog: \"Ik ben...");
  GetKey();
  WriteLn(" de lul!\"");
  WriteLn();
  WriteLn("Hoe wil je verder gaan?");
  WriteLn();
  WriteLn("   (1) - Opnieuw beginnen met het spel.");
  WriteLn("   (2) - Opnieuw beginnen met het spel.");
  GetKey();  // whatever the answer, there is no new game
  DeathScreen();
}

static void WarpAway() {
  const Picture& ship = StarshipPicture();
  for (uint8_t col = 1; col <= 20; ++col) {
    DrawPicture(ship, col, 10);
    WriteLn();
    MoveTo(col + kStarshipGlowCol - 1, 10 + kStarshipGlowRow - 1);
    SetColor(kLightRed + kBlinking);
    WriteChar(240);
    WriteLn();
    PauseMs(col * 10);
    SetColor(kLightGray);
  }
}

// Every piece of the ship's rear drops to the bottom row and vanishes
// there, the lowest rows first. No line end, so nothing scrolls.
static void FallApart() {
  for (int row = 15; row >= 10; --row) {
    for (int col = 20; col <= 45; ++col) {
      uint8_t piece = CellCharAt(col, row);
      if (piece == ' ') continue;
      int fall = row;
      do {
        MoveTo(col, fall);
        Write(" ");
        ++fall;
        MoveTo(col, fall);
        WriteChar(piece);
        PauseMs(10);
      } while (fall != 25);
      MoveTo(col, 25);
      Write(" ");
    }
  }
}

static void DriftAway() {
  static const Picture figure = [] {
    Picture p = Art(R"(
  ___
 /o o\
 \_O_/
   |
 \_|_/
   |
  / \
 /   \
)");
    for (Text& line : p.lines) line.resize(7, ' ');
    return p;
  }();
  for (uint8_t top = 11; top <= 15; ++top) {
    MoveTo(34, top - 1);
    WriteLn(RepeatChar(' ', 7));
    DrawPicture(figure, 34, top);
    WriteLn();
    PauseMs(250);
  }

  static const Picture bubble = [] {
    Picture p = Art(R"(
  .------------------.
  |  Kreet om hulp!  |
  `-. .--------------'
   //
)");
    const int widths[] = {23, 23, 23, 22};
    for (int i = 0; i < 4; ++i) p.lines[i].resize(widths[i], ' ');
    return p;
  }();
  DrawPicture(bubble, 43, 15);
  WriteLn();
}

static void ShootTheEnemy() {
  WriteLn();
  WriteLines(R"(
Je besluit dat je eerst naar het rijk van de Kringels moet. "Stuurman, zet
koers naar het Kringelrijk!" De stuurman wordt bleek: "Maar kapitein, dat is
levensgevaarlijk!" Het kan je geen reet schelen. "Kop dicht en gas erop,"
zeg je, en je gaat er lekker breeduit bij zitten.
)");
  WriteLn();
  WriteLines(R"(
En zo begin je aan een nieuwe reis. Onderweg laat je de bemanning even een
nieuwe pik maken, van losse ruimtemoleculen die nog ergens rondzweefden.
Met een speciale laser wordt hij precies op de goede plek vastgezet. En waar
die plek is? Dat weet niemand. Daar waar Abraham de mosterd haalt, zeggen ze,
maar Abraham zegt niks.
)");
  GetKey();

  ClearWindow();
  MoveTo(35, 5);
  SetColor(kRed + kBlinking);
  WriteLn("!! WARP SPEED !!");
  MoveTo(20, 13);
  SetColor(kLightGray);
  WriteLn("Hier zouden nu sterren over het scherm moeten vliegen, maar");
  MoveTo(20, 14);
  WriteLn("daar was de programmeur te lui voor.");
  GetKey();

  HideCursor();
  ClearWindow();
  WarpAway();
  MoveTo(20, 5);
  WriteLn("Maar dan gebeurt er iets verschrikkelijks...");
  GetKey();

  FallApart();
  ShowCursor();
  MoveTo(8, 22);
  WriteLn(
      "Het hele ruimteschip is uit elkaar gevallen. Er zijn nog maar een paar");
  MoveTo(8, 23);
  WriteLn("stukjes over. Eerlijk gezegd ziet het er zo een stuk beter uit.");
  GetKey();
  for (int row : {22, 23}) {
    MoveTo(8, row);
    WriteLn(RepeatChar(' ', 72));
  }
  MoveTo(8, 22);
  WriteLn("Jij wordt zelf ook het heelal in gezogen. ZWOEEESJ!");
  GetKey();
  MoveTo(8, 22);
  WriteLn(RepeatChar(' ', 72));

  HideCursor();
  DriftAway();
  ShowCursor();
  GetKey();
}

void Chapter05Starship() {
  WriteLn();
  WriteLines(R"(
Wat doet de hele bemanning van de Enterprise hier nou weer, vraag je je af.
Geen idee, dat heeft die andere programmeur verzonnen. Vraag het hem maar.
Tromgeroffel... Het verhaal wordt steeds vetter! (net als de programmeur)
)");
  WriteLn();
  WriteLines(R"(
Je sluit je aan bij de bemanning. "Biem mie ap!" roept iemand, en zzzzwiep:
je wordt omhoog gestraald en staat opeens op de brug van het ruimteschip.
)");
  WriteLn();
  WriteLn("Wat wil je doen?");
  WriteLn();
  WriteLn(
      "  (1) : Je gaat in die mooie stoel zitten, met al die leuke knopjes");
  WriteLn("  (2) : Je schiet een stel van die buitenaardse vijanden overhoop");

  int key = AwaitAnswer("12");

  ClearWindow();
  if (key == '1') CaptainsChair();
  ShootTheEnemy();
}
