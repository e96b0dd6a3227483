/*
 * Blocks on GetKey until a nonzero key matches one of the offered characters.
 */
#include "game/answer.h"

#include "console/console.h"

using namespace console;

int AwaitAnswer(std::string_view offered) {
  KeyOffer offer(offered);
  for (;;) {
    int key = GetKey();
    if (key != 0 && offered.find(static_cast<char>(key)) != offered.npos)
      return key;
  }
}
