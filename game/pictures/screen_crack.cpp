#include "game/pictures/screen_crack.h"

#include "console/console.h"

using namespace console;

namespace {

struct CrackPiece {
  int col, row;
  const char* text;
  bool endLine;
};

// From the top left across the middle, a branch up to the right and one
// down to the bottom. Row 8 columns 27 and 28 must be covered: the
// massage screen's blinking line begins there.
constexpr CrackPiece kCrack[] = {
    {9, 3, "\\", false},
    {10, 4, "\\______", false},
    {17, 5, "\\", false},
    {18, 6, "|", false},
    {18, 7, "|\\_______", false},
    {27, 8, " \\", false},
    {29, 9, "\\________________", false},
    {46, 10, "\\", false},
    {47, 11, "|", false},
    {47, 12, "\\___", false},
    {51, 13, "\\", false},
    {52, 14, "\\__", true},
    {40, 8, "/", false},
    {41, 7, "/", false},
    {42, 6, "/_____________", false},
    {56, 5, "____/", true},
    {33, 10, "|", false},
    {33, 11, "\\", false},
    {18, 8, "|", false},
    {17, 9, "/", false},
    {17, 10, "|", false},
    {18, 11, "\\", false},
    {19, 12, "\\", false},
    {19, 13, "|", false},
    {20, 14, "\\_", false},
    {22, 15, "\\", false},
    {22, 16, "|", false},
    {21, 17, "/", false},
    {20, 18, "/", false},
    {20, 19, "|", false},
    {21, 20, "\\", false},
    {21, 21, "/", false},
    {17, 22, "\\_/\\_/\\_/", true},
};

}  // namespace

void DrawScreenCrack() {
  SetColor(kLightGreen);
  for (const CrackPiece& piece : kCrack) {
    MoveTo(piece.col, piece.row);
    if (piece.endLine)
      WriteLn(piece.text);
    else
      Write(piece.text);
  }
}
