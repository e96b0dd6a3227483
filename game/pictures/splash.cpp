#include "game/pictures/splash.h"

const Picture& SplashPicture() {
  static const Picture pic = Art(R"(
  .   '  .   '  .
 '  .-'''''-.  '
  .'         '. .
 (   KWAK !    )
  '.         .'
    '-.   .-'
       \ /
        V
        '
)");
  return pic;
}
