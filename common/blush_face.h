// The player's face turning red, in five frames of growing shade.
#pragma once

#include "kit/art.h"

constexpr int kBlushFrames = 5;

// 14 rows of 24 columns. Frame 1 is the bare face; frames 2 to 5 fill
// the inside of the outline with ░, ▒, ▓ and █.
const Picture& BlushFacePicture(int frame);
