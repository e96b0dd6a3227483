/*
 * Builds the picture once; padding to 19 gives even the widest row, 18 columns, a blank at its
 * end.
 */
#include "game/pictures/gun.h"

#include "kit/pad.h"

using namespace console;

const Picture& GunPicture() {
  static const Picture pic = PadLines(Art(R"(
        /^\
       (   )
        | |
        | |
        | |
        | |
        | |
    .---' '---.
   (     Y     )
 (______/ \______)
)"),
                                      19);
  return pic;
}
