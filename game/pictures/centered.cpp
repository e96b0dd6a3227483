/*
 * Centres every line by its own length, so unpadded rows can shift sideways.
 */
#include "game/pictures/centered.h"

#include "kit/screenkit.h"

using namespace console;

void CenterPicture(const Picture& pic, int firstRow) {
  for (int i = 0; i < pic.Height(); ++i) CenterLine(firstRow + i, pic.lines[i]);
}
