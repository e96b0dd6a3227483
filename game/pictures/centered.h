// Pictures drawn line by line with CenterLine.
#pragma once

#include "kit/art.h"

// Line i centred on row firstRow + i (and ended, as CenterLine does).
void CenterPicture(const Picture& pic, int firstRow);
