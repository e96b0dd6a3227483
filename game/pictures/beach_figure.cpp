/*
 * Builds the beach figure on the first call and returns that same picture from then on.
 */
#include "game/pictures/beach_figure.h"

using namespace console;

const Picture& BeachFigurePicture() {
  // The leading blanks are part of the width: Woman's 24 extra blanks rely on them.
  static const Picture pic = Art(R"(
             .---.       _
            / ○ ○ \     ( )
            \  ○  /     | |
             '---'      | |
       _______| |______ | |
      /     ,-. ,-.   \/ /
     /  /  (   Y   ) __/
    /  /|   `-' `-' |
   /  / |     ○     |
  (__/  |           |
  //    \     V     /
         \    |    /
         /   / \   \
        /   /   \   \
       /___/     \___\
      (___/       \___)
)");
  return pic;
}
