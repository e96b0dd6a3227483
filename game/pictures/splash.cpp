/*
 * Picks a splash picture by the program's language on every call. Each language's picture is built
 * the first time it is asked for and then kept, so the returned reference stays good.
 */
#include "game/pictures/splash.h"

#include "console/language.h"

using namespace console;

namespace {

const Picture& Dutch() {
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

const Picture& English() {
  static const Picture pic = Art(R"(
  .   '  .   '  .
 '  .-'''''-.  '
  .'         '. .
 (   SPLAT!    )
  '.         .'
    '-.   .-'
       \ /
        V
        '
)");
  return pic;
}

}  // namespace

const Picture& SplashPicture() {
  return ProgramLanguage() == Language::English ? English() : Dutch();
}
