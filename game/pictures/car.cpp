/*
 * Builds the car picture on the first call and returns that same object from then on.
 */
#include "game/pictures/car.h"

const Picture& CarPicture() {
  static const Picture car = Art(R"(
        /------\
 ╔════/       █  \════╗
 ╚════════════════════╝
       ○        ○
)");
  return car;
}
