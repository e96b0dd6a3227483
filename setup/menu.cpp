// The main menu of the setup program.
#include "game/settings.h"
#include "kit/screenkit.h"
#include "setup/setup.h"

Text MenuItems[4];
int MenuPos = 1;
int LastKey = 0;
double SpeedValue = kSpeedPentium200;

namespace {

constexpr int kItemBarWidth = 11;

void DrawItem(int item, int background) {
  SetColor(15);
  SetBackground(background);
  MoveTo(35, item + 12);
  WriteLn(Padded(MenuItems[item - 1], kItemBarWidth));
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
  SetColor(7);
  SetBackground(0);
  ClearWindow();
  MenuPos = 1;
  SpeedValue = kSpeedPentium200;
  HideCursor();
}

void FillMenuItems() {
  MenuItems[0] = "Resolutie";
  MenuItems[1] = "Geluid";
  MenuItems[2] = "Snelheid";
  MenuItems[3] = "Exit";
}

void DrawMenu() {
  SetColor(15);
  SetBackground(1);
  DoubleFrame(33, 10, 47, 17);
  Separator(33, 12, 15);
  MoveTo(37, 11);
  WriteLn("Options");
  for (int item = 1; item <= 4; ++item) {
    MoveTo(35, item + 12);
    WriteLn(MenuItems[item - 1]);
  }
}

void HighlightItem(int item) { DrawItem(item, 3); }

void PlainItem(int item) { DrawItem(item, 1); }

void SetupMain() {
  InitSetup();
  FillMenuItems();
  DrawMenu();
  HighlightItem(MenuPos);
  for (;;) {
    // The bar stays lit while GetKey waits; nothing shows in between.
    LastKey = GetKey();
    PlainItem(MenuPos);
    // Arrows arrive as 0 and then the scan code, so P and H move too.
    if (LastKey == 80 && MenuPos < 4) ++MenuPos;
    if (LastKey == 72 && MenuPos > 1) --MenuPos;
    if (LastKey == 13) {
      switch (MenuPos) {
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
    HighlightItem(MenuPos);
  }
}
