/*
 * Draws a bed with a sleeping figure, then animates over it: letters drift up from the head, and a
 * bump grows in the blanket and folds over. The positions are fixed screen cells chosen to fit the
 * bed's own place, so the bed has to be drawn first.
 */
#include "game/pictures/sleeper.h"

#include "console/console.h"
#include "console/cp437.h"
#include "kit/art.h"
#include "texts/translate.h"

using namespace console;

namespace {

constexpr int kBedCol = 20;
constexpr int kBedRow = 8;
constexpr int kBumpCol = 48;
constexpr int kBumpBase = 10;  // the blanket's top line at the bump

const Picture& Bed() {
  static const Picture bed = Art(R"(
║║                                         ║║
║║     O                                   ║║
║║  (__)\________________________________  ║║
║║  (___|________________________________| ║║
║║=========================================║║
╠╬═════════════════════════════════════════╬╣
║║                                         ║║
║║                                         ║║
)");
  return bed;
}

void PieceAt(int row, std::string_view piece) {
  MoveTo(kBumpCol, row);
  WriteLn(piece);
}

}  // namespace

void DrawSleeperBed() { DrawPicture(Bed(), kBedCol, kBedRow); }

void SleeperSnore() {
  struct Snore {
    int col, row;
    const char* text;
  };
  static constexpr Snore kSnores[] = {{32, 8, "Z"},
                                      {33, 7, "z"},
                                      // TRANSLATORS: width 7
                                      {32, 6, TrLater("Z ofzo")},
                                      {33, 5, "z"},
                                      {34, 4, "z"},
                                      {36, 3, "Z"},
                                      {38, 3, "Z"}};
  for (const Snore& s : kSnores) {
    MoveTo(s.col, s.row);
    Write(Tr(s.text));
    PauseMs(500);
  }
}

void SleeperBump(int height) {
  // Height 4 puts the cap on row 7 and shafts on rows 8 to 10; height 1 has no shaft. Rows above
  // the cap are not cleared, so successive heights must not shrink.
  const int cap = kBumpBase + 1 - height;
  PieceAt(cap, "/-\\");
  for (int row = cap + 1; row <= kBumpBase; ++row) PieceAt(row, "| |");
}

void SleeperBumpSinks() {
  // Follows height 4: eleven blanks remove its cap on row 7, and the rows below replace its
  // shafts.
  PieceAt(7, "           ");
  PieceAt(8, "/-------\\  ");
  PieceAt(9, "| |----\\ \\ ");
  PieceAt(10, "| |_");
}
