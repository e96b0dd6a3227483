// The big sound word in full-block letters, "PWOIP" (in English "PAARP"):
// 9 rows, each padded to 56 columns, strokes two columns wide.
#pragma once

#include "kit/art.h"

const Picture& SoundWordPicture();

// Row i at column 12, row firstRow + i, each followed by a line end.
void DrawSoundWord(int firstRow);
