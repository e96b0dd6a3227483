// The exit item: ask whether to save, then end.
#include "common/settings.h"
#include "kit/screenkit.h"
#include "setup/setup.h"

using namespace console;

void SaveAndExit(double speed) {
  SetBackground(kBlack);
  ClearWindow();
  SetBackground(kBlue);
  DoubleFrame(29, 11, 52, 13);
  MoveTo(31, 12);
  WriteLn("Save settings? (Y/N)");
  int key;
  {
    const KeyOffer yesOrNo("yn");  // any other key is no
    key = GetKey();
  }
  if (key == 'Y' || key == 'y') WriteSpeed(speed);
  SetBackground(kBlack);
  ClearWindow();
  ShowCursor();
  EndProgram(0);
}
