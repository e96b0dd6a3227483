/*
 * Builds the car once, on first use, and shares it afterwards.
 */
#include "game/pictures/car.h"

using namespace console;

const Picture& CarPicture() {
  static const Picture car = Art(R"(
        /------\
 ╔════/       █  \════╗
 ╚════════════════════╝
       ○        ○
)");
  return car;
}
