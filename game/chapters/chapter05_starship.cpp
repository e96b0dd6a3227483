// On the bridge of the starship: the captain's chair kills, the other
// answer warps off until the ship falls apart and the player drifts away.
#include <cstdint>
#include <string_view>

#include "console/cp437.h"
#include "game/answer.h"
#include "game/chapters.h"
#include "game/death_screen.h"
#include "game/pictures/starship.h"
#include "kit/art.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

// Ends in DeathScreen and must not come back: the caller relies on that and has no else branch,
// and returning from a noreturn function is undefined behaviour.
[[noreturn]] static void CaptainsChair() {
  WriteLines(Tr(R"(
Je ploft neer in de kapiteinsstoel. Helaas hebben de gevreesde Kringels er een
hyper-quantum-gestabiliseerde antimateriepunaise in verstopt. AUW! De
scheepsdokter komt aangerend en zwaait een piepend apparaatje over je heen,
maar het is al te laat. Het bloed gutst uit je kont en je voelt je langzaam
leeglopen als een lek luchtbed.
)"));
  WriteLn();
  // Write leaves the cursor at the end of the half sentence, so that after the key the rest is
  // written right behind it on the same line.
  Write(Tr("Met je laatste adem kreun je nog: \"Ik ben..."));
  GetKey();
  // TRANSLATORS: exact width
  WriteLn(Tr(" de lul!\""));
  WriteLn();
  WriteLn(Tr("Hoe wil je verder gaan?"));
  WriteLn();
  WriteLn(Tr("   (1) - Opnieuw beginnen met het spel."));
  WriteLn(Tr("   (2) - Opnieuw beginnen met het spel."));
  GetKey();  // whatever the answer, there is no new game
  DeathScreen();
}

// Moves the ship one column to the right per frame, with its top in row 10. The last frame stays
// on screen at column 20, which is where FallApart starts to read it.
static void WarpAway() {
  const Picture& ship = StarshipPicture();
  for (uint8_t col = 1; col <= 20; ++col) {
    DrawPicture(ship, col, 10);
    WriteLn();
    // The glow's place is counted from 1 within the picture, hence the - 1: a glow column of 1
    // would fall on col itself.
    MoveTo(col + kStarshipGlowCol - 1, 10 + kStarshipGlowRow - 1);
    SetColor(kLightRed + kBlinking);
    WriteChar(240);
    WriteLn();
    // The pause grows from 10 ms in the first frame to 200 ms in the last, so the ship slows down
    // as it goes; all twenty together take 2.1 seconds.
    PauseMs(col * 10);
    SetColor(kLightGray);
  }
}

// Every piece of the ship's rear drops to the bottom row and vanishes
// there, the lowest rows first. No line end, so nothing scrolls.
static void FallApart() {
  // The block starts at column 20, row 10, where WarpAway left the ship. Working from the bottom
  // up matters because a falling piece blanks the cells it passes: started from the top, it would
  // wipe out the pieces below it before they had their turn.
  for (int row = 15; row >= 10; --row) {
    for (int col = 20; col <= 45; ++col) {
      uint8_t piece = CellCharAt(col, row);
      // Blanks are skipped because a fall takes time, 100 ms from row 15 and 150 ms from row 10.
      if (piece == ' ') continue;
      int fall = row;
      // Each step blanks the old cell and draws the piece one row lower. The test is for exactly
      // 25 and comes after the step, so a fall has to start above row 25.
      do {
        MoveTo(col, fall);
        Write(" ");
        ++fall;
        MoveTo(col, fall);
        WriteChar(piece);
        PauseMs(10);
      } while (fall != 25);
      // The loop stops with the piece still drawn in row 25, so that last cell is blanked here.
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
    // Each frame is drawn one row lower over the former one, so short lines need blanks to wipe
    // it. The neck, a lone bar, lands on the old arms and without padding would leave their right
    // end standing.
    for (Text& line : p.lines) line.resize(7, ' ');
    return p;
  }();
  for (uint8_t top = 11; top <= 15; ++top) {
    // The former frame's top line is not covered by the new one, so its row is blanked first, over
    // the same 7 columns as the padded figure.
    MoveTo(34, top - 1);
    WriteLn(RepeatChar(' ', 7));
    DrawPicture(figure, 34, top);
    WriteLn();
    PauseMs(250);
  }

  // The cry is centred in the bubble's 14 columns.
  static const Picture bubble = [] {
    Picture p = Art(R"(
  .------------------.
  |                  |
  `-. .--------------'
   //
)");
    const int widths[] = {23, 23, 23, 22};
    for (int i = 0; i < 4; ++i) p.lines[i].resize(widths[i], ' ');
    const Text cry = Tr("Kreet om hulp!");
    // Index 5 is the first of the 14 columns. The Dutch cry has 14 characters and starts there;
    // one of 10 would start at 5 + 2 = 7. A translation may not exceed 14, as the unsigned
    // subtraction would wrap round.
    p.lines[1].replace(5 + (14 - cry.size()) / 2, cry.size(), cry);
    return p;
  }();
  DrawPicture(bubble, 43, 15);
  WriteLn();
}

static void ShootTheEnemy() {
  WriteLn();
  WriteLines(Tr(R"(
Je besluit dat je eerst naar het rijk van de Kringels moet. "Stuurman, zet
koers naar het Kringelrijk!" De stuurman wordt bleek: "Maar kapitein, dat is
levensgevaarlijk!" Het kan je geen reet schelen. "Kop dicht en gas erop,"
zeg je, en je gaat er lekker breeduit bij zitten.
)"));
  WriteLn();
  WriteLines(Tr(R"(
En zo begin je aan een nieuwe reis. Onderweg laat je de bemanning even een
nieuwe pik maken, van losse ruimtemoleculen die nog ergens rondzweefden.
Met een speciale laser wordt hij precies op de goede plek vastgezet. En waar
die plek is? Dat weet niemand. Daar waar Abraham de mosterd haalt, zeggen ze,
maar Abraham zegt niks.
)"));
  GetKey();

  ClearWindow();
  MoveTo(35, 5);
  SetColor(kRed + kBlinking);
  WriteLn("!! WARP SPEED !!");
  MoveTo(20, 13);
  SetColor(kLightGray);
  WriteLn(Tr("Hier zouden nu sterren over het scherm moeten vliegen, maar"));
  MoveTo(20, 14);
  WriteLn(Tr("daar was de programmeur te lui voor."));
  GetKey();

  HideCursor();
  ClearWindow();
  WarpAway();
  // Row 5 lies above the rows that FallApart reads back from the screen, so this caption does not
  // fall along with the ship.
  MoveTo(20, 5);
  WriteLn(Tr("Maar dan gebeurt er iets verschrikkelijks..."));
  GetKey();

  FallApart();
  ShowCursor();
  MoveTo(8, 22);
  WriteLn(
      Tr("Het hele ruimteschip is uit elkaar gevallen. Er zijn nog maar "
         "een paar"));
  MoveTo(8, 23);
  WriteLn(
      Tr("stukjes over. Eerlijk gezegd ziet het er zo een stuk beter uit."));
  GetKey();
  // Blanks just the two text rows, columns 8 to 79, because clearing the window would also remove
  // what is left of the ship.
  for (int row : {22, 23}) {
    MoveTo(8, row);
    WriteLn(RepeatChar(' ', 72));
  }
  MoveTo(8, 22);
  WriteLn(Tr("Jij wordt zelf ook het heelal in gezogen. ZWOEEESJ!"));
  GetKey();
  // The caption has to go before DriftAway, whose figure reaches down to this row in its last
  // position.
  MoveTo(8, 22);
  WriteLn(RepeatChar(' ', 72));

  HideCursor();
  DriftAway();
  ShowCursor();
  GetKey();
}

void Chapter05Starship() {
  WriteLn();
  WriteLines(Tr(R"(
Wat doet de hele bemanning van de Enterprise hier nou weer, vraag je je af.
Geen idee, dat heeft die andere programmeur verzonnen. Vraag het hem maar.
Tromgeroffel... Het verhaal wordt steeds vetter! (net als de programmeur)
)"));
  WriteLn();
  WriteLines(Tr(R"(
Je sluit je aan bij de bemanning. "Biem mie ap!" roept iemand, en zzzzwiep:
je wordt omhoog gestraald en staat opeens op de brug van het ruimteschip.
)"));
  WriteLn();
  WriteLn(Tr("starship", "Wat wil je doen?"));
  WriteLn();
  WriteLn(Tr(
      "  (1) : Je gaat in die mooie stoel zitten, met al die leuke knopjes"));
  WriteLn(
      Tr("  (2) : Je schiet een stel van die buitenaardse vijanden overhoop"));

  int key = AwaitAnswer("12");

  ClearWindow();
  if (key == '1') CaptainsChair();
  ShootTheEnemy();
}
