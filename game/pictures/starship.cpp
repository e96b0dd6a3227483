#include "game/pictures/starship.h"

using namespace console;

const Picture& StarshipPicture() {
  static const Picture ship = [] {
    Picture p = Art(R"(
                  .--------------.
                   `-----.  .---'
 ≡≡≡≡≡≡≡≡≡≡[=======]--.   ||
            `--------.    ||
              [__ ENTERPRISE __>
               `-------------'
)");
    // The trailing blanks erase; keep them even if an editor strips them.
    for (Text& line : p.lines) line.resize(35, ' ');
    return p;
  }();
  return ship;
}
