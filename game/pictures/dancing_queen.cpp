#include "game/pictures/dancing_queen.h"

#include "console/console.h"
#include "kit/art.h"
#include "kit/screenkit.h"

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

const Picture& Legs(int pose) {
  static const Picture legs[3] = {Art(R"(
      ||       ||
      \\___    ||
               ||
               ||__
)"),
                                  Art(R"(
      ||       ||
      ||       ||
      ||       ||
    __||       ||__
)"),
                                  Art(R"(
      ||       ||
      ||    ___//
      ||
    __||
)")};
  return legs[pose - 1];
}

void QueenRow(int col, int row, const Text& line) {
  MoveTo(col, row);
  WriteLn(line + RepeatChar(' ', kQueenWidth - static_cast<int>(line.size())));
}

}  // namespace

void DrawDancingQueen(int pose, int col) {
  int row = kQueenTop;
  for (const Text& line : Body().lines) QueenRow(col, row++, line);
  for (const Text& line : Legs(pose).lines) QueenRow(col, row++, line);
}
