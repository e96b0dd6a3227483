// The exit item: ask whether to save, then end.
#include "game/settings.h"
#include "kit/screenkit.h"
#include "setup/setup.h"

void SaveAndExit() {
  SetBackground(0);
  ClearWindow();
  SetBackground(1);
  DoubleFrame(29, 11, 52, 13);
  MoveTo(31, 12);
  WriteLn("Save settings? (Y/N)");
  LastKey = GetKey();
  if (LastKey == 'Y' || LastKey == 'y') WriteSpeed(SpeedValue);
  SetBackground(0);
  ClearWindow();
  ShowCursor();
  EndProgram(0);
}
