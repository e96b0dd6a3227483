// The starship seen from the side: 6 rows of 35 columns, the saucer at the
// top right, a warp trail of ten "≡" (code 240) in columns 2 to 11 of the
// third row, the name on the hull in the fifth row. Every row starts with
// a blank, so drawing it one column further right erases the last frame.
#pragma once

#include "kit/art.h"

const Picture& StarshipPicture();

// Where the engine glow sits inside the picture (1-based).
constexpr int kStarshipGlowCol = 2;
constexpr int kStarshipGlowRow = 3;
