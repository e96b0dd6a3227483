// The splash with "KWAK !" in it and a drip narrowing to a point:
// 9 rows, at most 18 columns.
#pragma once

#include "kit/art.h"

const Picture& SplashPicture();
