// The setup program: a menu that stores the machine-speed choice.
#pragma once

#include "common/settings.h"
#include "console/console.h"

// What setup keeps while it runs.
struct SetupState {
  console::Text menuItems[4];
  int menuPos = 1;                  // 1..4, the highlighted item
  double speed = kSpeedPentium200;  // what SaveAndExit writes
};

[[noreturn]] void SetupMain();
// What the menu and the option lists take: Up, Down, Enter.
std::string ListKeys();

void InitSetup();
void FillMenuItems(SetupState& setup);
void DrawMenu(const SetupState& setup);
void HighlightItem(const SetupState& setup, int item);
void PlainItem(const SetupState& setup, int item);

void ResolutionScreen();
void SoundScreen();
// Returns the speed chosen.
double SpeedScreen();
[[noreturn]] void SaveAndExit(double speed);

// ╟──╢ across a box of the given width, joining its side lines.
void Separator(int x1, int row, int width);
// text followed by blanks up to width characters
console::Text Padded(const console::Text& text, int width);
