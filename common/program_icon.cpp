#include "common/program_icon.h"

#include "common/blush_face.h"

using namespace console;

const IconPicture& ProgramIcon() {
  // The last frame reads best at small sizes, and in light red (the face's
  // own red at full brightness) it still does at the sizes a menu shows.
  static const IconPicture icon{BlushFacePicture(kBlushFrames).lines, 0x0C};
  return icon;
}
