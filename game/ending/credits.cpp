// The credits: blocks of lines rising from the bottom of the screen, with
// one interruption.
#include <initializer_list>

#include "console/console.h"
#include "console/cp437.h"
#include "game/chapters.h"
#include "kit/screenkit.h"

namespace {

constexpr const char* kMakers = "Bas Bierbuik & Ko Kadetje";
constexpr const char* kMakersWide = " Bas Bierbuik & Ko Kadetje ";
constexpr const char* kTesters[] = {"    Sjaak Tandwiel    ",
                                    "    Harrie Gatlap     ",
                                    "    Miep Muizenval    "};

// One block rises from firstRow to row 2. Each frame's lines cover the ones
// drawn a row lower before; the blank line, too wide to centre, lands at
// the cursor under the last line and wipes what stood there.
void CreditBlock(const Text& heading, std::initializer_list<const char*> lines,
                 int firstRow) {
  const Text blank = RepeatChar(' ', 80);
  ClearWindow();
  for (int n = firstRow; n >= 2; --n) {
    if (n == 12) PauseMs(1500);
    CenterLine(n, heading);
    int row = n;
    for (const char* line : lines) CenterLine(++row, line);
    CenterLine(row + 1, blank);
    PauseMs(100);
  }
}

}  // namespace

void Credits() {
  CreditBlock("Story by", {kMakers}, 22);
  CreditBlock("Designed by", {kMakers}, 22);
  CreditBlock("Game Development system by", {kMakersWide}, 22);
  CreditBlock("Programmed by", {kMakers}, 22);
  CreditBlock("Graphics by", {kMakers}, 22);
  CreditBlock("Music by", {kMakers}, 22);
  ClearWindow();
  CenterLine(13, "Hé, wacht es effe...."_cp);
  PauseMs(2000);
  CreditBlock("Everything by", {kMakers}, 22);
  CreditBlock("(Except:) Bèta testers"_cp,
              {kTesters[0], kTesters[1], kTesters[2]}, 20);
}
