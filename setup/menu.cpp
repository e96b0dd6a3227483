// The main menu of the setup program.
#include "common/settings.h"
#include "console/scancodes.h"
#include "kit/screenkit.h"
#include "setup/setup.h"
#include "texts/translate.h"

Text gMenuItems[4];
int gMenuPos = 1;
int gLastKey = 0;
double gSpeedValue = kSpeedPentium200;

namespace {

constexpr int kItemBarWidth = 11;

void DrawItem(int item, int background) {
  SetColor(kWhite);
  SetBackground(background);
  MoveTo(35, item + 12);
  WriteLn(Padded(gMenuItems[item - 1], kItemBarWidth));
}

}  // namespace

Text Padded(const Text& text, int width) {
  return text + RepeatChar(' ', width - static_cast<int>(text.size()));
}

void Separator(int x1, int row, int width) {
  MoveTo(x1, row);
  WriteLn(RepeatChar(199, 1) + RepeatChar(196, width - 2) + RepeatChar(182, 1));
}

void InitSetup() {
  SetColor(kLightGray);
  SetBackground(kBlack);
  ClearWindow();
  gMenuPos = 1;
  gSpeedValue = kSpeedPentium200;
  HideCursor();
}

void FillMenuItems() {
  // TRANSLATORS: width 11
  gMenuItems[0] = Tr("Resolutie");
  gMenuItems[1] = Tr("Geluid");
  gMenuItems[2] = Tr("Snelheid");
  gMenuItems[3] = "Exit";
}

void DrawMenu() {
  SetColor(kWhite);
  SetBackground(kBlue);
  DoubleFrame(33, 10, 47, 17);
  Separator(33, 12, 15);
  MoveTo(37, 11);
  WriteLn("Options");
  for (int item = 1; item <= 4; ++item) {
    MoveTo(35, item + 12);
    WriteLn(gMenuItems[item - 1]);
  }
}

void HighlightItem(int item) { DrawItem(item, kCyan); }

void PlainItem(int item) { DrawItem(item, kBlue); }

void SetupMain() {
  InitSetup();
  FillMenuItems();
  DrawMenu();
  HighlightItem(gMenuPos);
  for (;;) {
    // The bar stays lit while GetKey waits; nothing shows in between.
    gLastKey = GetKey();
    PlainItem(gMenuPos);
    // Arrows arrive as 0 and then the scan code, so P and H move too.
    if (gLastKey == scan::kDown && gMenuPos < 4) ++gMenuPos;
    if (gLastKey == scan::kUp && gMenuPos > 1) --gMenuPos;
    if (gLastKey == 13) {
      switch (gMenuPos) {
        case 1:
          ResolutionScreen();
          break;
        case 2:
          SoundScreen();
          break;
        case 3:
          SpeedScreen();
          break;
        case 4:
          SaveAndExit();
      }
    }
    HighlightItem(gMenuPos);
  }
}
