// The woman on the nudist beach: 16 rows, at most 28 columns, drawn from
// column 1. Chest on rows 6 to 8, hips on rows 10 to 12, both within
// columns 11 to 21; eyes, mouth and navel are the small circle (code 9).
#pragma once

#include "kit/art.h"

const Picture& BeachFigurePicture();
