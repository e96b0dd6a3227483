// The close-up of the bikini top: 23 rows, drawn from column 9 (60
// columns, to column 68). Rows 1 to 20 hold the two curved halves with
// the line down the middle and a filled 10 x 5 block in each, a one-cell
// gap around it; rows 21 to 23 the knot.
#pragma once

#include "kit/art.h"

const Picture& CloseUpPicture();
