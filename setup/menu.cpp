// The main menu of the setup program.
#include "common/settings.h"
#include "console/scancodes.h"
#include "kit/screenkit.h"
#include "setup/setup.h"
#include "texts/translate.h"

using namespace console;

namespace {

constexpr int kItemBarWidth = 11;

void DrawItem(const SetupState& setup, int item, int background) {
  // Both colours are set on every call, since the option screens leave others behind.
  SetColor(kWhite);
  SetBackground(background);
  MoveTo(35, item + 12);
  WriteLn(Padded(setup.menuItems[item - 1], kItemBarWidth));
}

}  // namespace

Text Padded(const Text& text, int width) {
  // Text longer than width comes back whole: the count turns negative and RepeatChar returns
  // nothing.
  return text + RepeatChar(' ', width - static_cast<int>(text.size()));
}

void Separator(int x1, int row, int width) {
  MoveTo(x1, row);
  // The two joints count towards width: 15 from column 33 gives 13 dashes, with the joints on
  // columns 33 and 47, the menu frame's sides.
  WriteLn(RepeatChar(199, 1) + RepeatChar(196, width - 2) + RepeatChar(182, 1));
}

void InitSetup() {
  SetColor(kLightGray);
  SetBackground(kBlack);
  ClearWindow();
  HideCursor();
}

void FillMenuItems(SetupState& setup) {
  // TRANSLATORS: width 11
  setup.menuItems[0] = Tr("Resolutie");
  setup.menuItems[1] = Tr("Geluid");
  setup.menuItems[2] = Tr("Snelheid");
  setup.menuItems[3] = "Exit";
}

void DrawMenu(const SetupState& setup) {
  SetColor(kWhite);
  SetBackground(kBlue);
  // The frame blanks its inside and the separator then overwrites its side lines on row 12, so
  // this order matters.
  DoubleFrame(33, 10, 47, 17);
  Separator(33, 12, 15);
  MoveTo(37, 11);
  WriteLn("Options");
  for (int item = 1; item <= 4; ++item) {
    MoveTo(35, item + 12);
    WriteLn(setup.menuItems[item - 1]);
  }
}

void HighlightItem(const SetupState& setup, int item) {
  DrawItem(setup, item, kCyan);
}

void PlainItem(const SetupState& setup, int item) {
  DrawItem(setup, item, kBlue);
}

std::string ListKeys() {
  return scan::Offered(scan::kUp) + scan::Offered(scan::kDown) + "\r";
}

void SetupMain() {
  SetupState setup;
  InitSetup();
  FillMenuItems(setup);
  DrawMenu(setup);
  HighlightItem(setup, setup.menuPos);
  const KeyOffer offer(ListKeys());
  for (;;) {
    // The bar stays lit while GetKey waits; nothing shows in between.
    const int key = GetKey();
    // Unlights the old item before menuPos changes; the new one is lit at the bottom of the loop.
    PlainItem(setup, setup.menuPos);
    // Arrows arrive as 0 and then the scan code, so P and H move too.
    if (key == scan::kDown && setup.menuPos < 4) ++setup.menuPos;
    if (key == scan::kUp && setup.menuPos > 1) --setup.menuPos;
    if (key == 13) {
      switch (setup.menuPos) {
        case 1:
          // The option screens put the saved menu back, so nothing but the bar needs redrawing on
          // return.
          ResolutionScreen();
          break;
        case 2:
          SoundScreen();
          break;
        case 3:
          // Kept in memory until item 4, where SaveAndExit writes it if the user agrees.
          setup.speed = SpeedScreen();
          break;
        case 4:
          // No break is needed, as SaveAndExit ends the program.
          SaveAndExit(setup.speed);
      }
    }
    HighlightItem(setup, setup.menuPos);
  }
}
