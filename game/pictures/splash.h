// The splash with "KWAK !" in it (in English "SPLAT !") and a drip
// narrowing to a point: 9 rows, at most 18 columns, in both editions.
#pragma once

#include "kit/art.h"

const Picture& SplashPicture();
