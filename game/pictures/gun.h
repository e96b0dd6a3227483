// The player's only firearm: ten rows of 19 columns, the tip in the tenth
// column of the top row. Every row has a blank first and last column, so
// drawing it one column further erases its old edge.
#pragma once

#include "kit/art.h"

const Picture& GunPicture();
