// A sperm cell with the word for it written in its head.
#pragma once

#include "kit/art.h"

// 5 rows of 31 columns.
const Picture& SpermCellPicture();
