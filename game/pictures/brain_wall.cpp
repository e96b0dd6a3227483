#include "game/pictures/brain_wall.h"

#include "console/console.h"
#include "console/cp437.h"

using namespace console;

namespace {

enum class Course { Joints, Mortar, ShiftedJoints, ShiftedMortar };

// Joints every ninth column, from column 7 or, shifted, from column 2.
bool JointAt(int col, bool shifted) {
  return (col - (shifted ? 2 : 7)) % 9 == 0 && col >= (shifted ? 2 : 7);
}

Text BrickRow(Course course) {
  Text row;
  for (int col = 1; col <= 79; ++col) {
    switch (course) {
      case Course::Joints:
        row += JointAt(col, false) ? "║"_cp : " ";
        break;
      case Course::ShiftedJoints:
        row += JointAt(col, true) ? "║"_cp : " ";
        break;
      case Course::Mortar:  // under the joints, over the shifted ones
        row += JointAt(col, false)  ? "╩"_cp
               : JointAt(col, true) ? "╦"_cp
                                    : "═"_cp;
        break;
      case Course::ShiftedMortar:
        row += JointAt(col, true)    ? "╩"_cp
               : JointAt(col, false) ? "╦"_cp
                                     : "═"_cp;
        break;
    }
  }
  return row;
}

struct Piece {
  int col, row;
  Utf8 art;
};

// The smear running down the wall, then the blob at its foot.
constexpr Piece kBrains[] = {
    {10, 10, R"(-__--\__--\)"},
    {10, 11, R"(\_-__\\--__-\)"},
    {21, 12, R"(\\__--_-\_)"},
    {22, 13, R"(-\__-\\_-\)"},
    {23, 14, "█"},
    {22, 15, "███"},
    {21, 16, "█████"},
    {19, 17, "█████████"},
    {19, 18, "█████████"},
    {22, 19, "███"},
};

}  // namespace

void DrawBrainWall() {
  ClearWindow();
  for (int course = 0; course < 6; ++course) {
    for (Course c : {Course::Joints, Course::Mortar, Course::ShiftedJoints,
                     Course::ShiftedMortar}) {
      WriteLn(BrickRow(c));
    }
  }

  SetColor(kLightRed);
  SeedRandom();
  // The draws go column, row, code; codes 7, 8, 10 and 13 act as controls.
  for (int i = 0; i < 6; ++i) {
    int col = 1 + RandomBelow(80);
    int row = 1 + RandomBelow(24);
    MoveTo(col, row);
    WriteChar(RandomBelow(255));
    WriteLn();
  }

  for (const Piece& p : kBrains) {
    MoveTo(p.col, p.row);
    WriteLn(Cp437(p.art.view()));
  }
}
