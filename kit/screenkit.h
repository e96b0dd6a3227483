// The screen toolkit shared by the game and setup.
#pragma once

#include "console/console.h"

void ShowCursor();
void HideCursor();
console::Text RepeatChar(char ch, int count);
console::Text RepeatChar(int ch, int count);
void FastWrite(std::string_view text);
void DoubleFrame(int x1, int y1, int x2, int y2);
void SingleFrame(int x1, int y1, int x2, int y2);
void CenterLine(int row, std::string_view text);
console::Text InputField(int maxLen, const console::Text& initial);
