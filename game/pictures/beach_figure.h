// The woman on the nudist beach: 16 rows drawn from column 1, the drawing
// itself on columns 3 to 27 (two blank columns first, 25 drawn). Chest on
// rows 6 to 8, hips on rows 10 to 12, both within columns 11 to 21; eyes,
// mouth and navel are the small circle (code 9).
#pragma once

#include "kit/art.h"

const Picture& BeachFigurePicture();
