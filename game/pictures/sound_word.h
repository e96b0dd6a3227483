// The big sound word "PWOIP" in full-block letters: 9 rows, each padded
// to 56 columns, strokes two columns wide.
#pragma once

#include "kit/art.h"

const Picture& SoundWordPicture();
