/*
 * Builds the gun once; its longest row has 18 characters, so padding to 19 leaves even that one a
 * blank last column.
 */
#include "game/pictures/gun.h"

#include "game/pictures/pad.h"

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
