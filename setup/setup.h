// The setup program: a menu that stores the machine-speed choice.
#pragma once

#include "console/console.h"

extern Text gMenuItems[4];
extern int gMenuPos;        // 1..4, the highlighted item
extern int gLastKey;        // shared by the menu and the option screens
extern double gSpeedValue;  // what SaveAndExit writes

[[noreturn]] void SetupMain();
// What the menu and the option lists take: Up, Down, Enter.
std::string ListKeys();

void InitSetup();
void FillMenuItems();
void DrawMenu();
void HighlightItem(int item);
void PlainItem(int item);

void ResolutionScreen();
void SoundScreen();
void SpeedScreen();
[[noreturn]] void SaveAndExit();

// ╟──╢ across a box of the given width, joining its side lines.
void Separator(int x1, int row, int width);
// text followed by blanks up to width characters
Text Padded(const Text& text, int width);
