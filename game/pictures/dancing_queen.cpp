/*
 * Draws the queen as a fixed 11-row body with one of three 4-row leg pictures below it, on rows 6
 * to 20. The pictures are built once and kept; every row passes through QueenRow, which pads it.
 */
#include "game/pictures/dancing_queen.h"

#include "console/console.h"
#include "kit/art.h"
#include "kit/screenkit.h"

using namespace console;

namespace {

// Head, arms, body and skirt: the same in every pose.
const Picture& Body() {
  static const Picture body = Art(R"(
\        █████
 \       █○ ○█
  \      █ ○ █
   \      \_/
    \_____| |_____
        |       | \
        |       |  \
        \-------/   \
        /       \    \
       /         \    \
      /___________\    \_
)");
  return body;
}

const Picture& LeftFootLifted() {
  static const Picture legs = Art(R"(
      ||       ||
      \\___    ||
               ||
               ||__
)");
  return legs;
}

const Picture& BothFeetDown() {
  static const Picture legs = Art(R"(
      ||       ||
      ||       ||
      ||       ||
    __||       ||__
)");
  return legs;
}

const Picture& RightFootLifted() {
  static const Picture legs = Art(R"(
      ||       ||
      ||    ___//
      ||
    __||
)");
  return legs;
}

// Any pose other than 1 or 3 gets both feet down.
const Picture& Legs(int pose) {
  return pose == 1   ? LeftFootLifted()
         : pose == 3 ? RightFootLifted()
                     : BothFeetDown();
}

void QueenRow(int col, int row, const Text& line) {
  MoveTo(col, row);
  // The last row of pose 3 is 8 wide and gets 17 blanks, which wipe the right foot of pose 2. A
  // line over 25 would make the count negative.
  WriteLn(line + RepeatChar(' ', kQueenWidth - static_cast<int>(line.size())));
}

}  // namespace

void DrawDancingQueen(int pose, int col) {
  int row = kQueenTop;
  for (const Text& line : Body().lines) QueenRow(col, row++, line);
  for (const Text& line : Legs(pose).lines) QueenRow(col, row++, line);
}
