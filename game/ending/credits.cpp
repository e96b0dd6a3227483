// The credits: blocks of lines rising from the bottom of the screen, with
// one interruption.
#include <initializer_list>

#include "console/console.h"
#include "console/cp437.h"
#include "game/chapters.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

namespace {

// TRANSLATORS: exact width
constexpr const char* kMakers = TrLater("Bas Bierbuik & Ko Kadetje");
constexpr const char* kTesters[] = {
    // TRANSLATORS: width 22
    TrLater("Sjaak Tandwiel"),
    // TRANSLATORS: width 22
    TrLater("Harrie Gatlap"),
    // TRANSLATORS: width 22
    TrLater("Miep Muizenval"),
};
constexpr int kTesterWidth = 22;

Text Makers() { return Tr(kMakers); }

// A blank at each end, to cover the widest heading.
Text MakersWide() { return ' ' + Makers() + ' '; }

// Centred between blanks, so that every tester line is as wide.
Text Tester(int i) {
  const Text name = Tr(kTesters[i]);
  const int left = (kTesterWidth - static_cast<int>(name.size())) / 2;
  return RepeatChar(' ', left) + name +
         RepeatChar(' ', kTesterWidth - left - static_cast<int>(name.size()));
}

// One block rises from firstRow to row 2. Each frame's lines cover the ones
// drawn a row lower before; the blank line, too wide to centre, lands at
// the cursor under the last line and wipes what stood there.
void CreditBlock(const Text& heading, std::initializer_list<Text> lines,
                 int firstRow) {
  const Text blank = RepeatChar(' ', 80);
  ClearWindow();
  for (int n = firstRow; n >= 2; --n) {
    if (n == 12) PauseMs(1500);
    CenterLine(n, heading);
    int row = n;
    for (const Text& line : lines) CenterLine(++row, line);
    CenterLine(row + 1, blank);
    PauseMs(100);
  }
}

}  // namespace

void Credits() {
  CreditBlock("Story by", {Makers()}, 22);
  CreditBlock("Designed by", {Makers()}, 22);
  CreditBlock("Game Development system by", {MakersWide()}, 22);
  CreditBlock("Programmed by", {Makers()}, 22);
  CreditBlock("Graphics by", {Makers()}, 22);
  CreditBlock("Music by", {Makers()}, 22);
  ClearWindow();
  CenterLine(13, Tr("Hé, wacht es effe...."));
  PauseMs(2000);
  CreditBlock("Everything by", {Makers()}, 22);
  CreditBlock(Tr("(Except:) Bèta testers"), {Tester(0), Tester(1), Tester(2)},
              20);
}
