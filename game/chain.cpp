// The fixed order of play.
#include "game/chapters.h"

void PlayChain() {
  // Each procedure joins here, in play order, once it is built.
  Chapter02Sofa();
  Chapter03Crash();
  Chapter04Brains();
  Chapter05Starship();
  Chapter13Newspaper();
  Chapter14Funeral();
  Chapter15WiseMan();
  Credits();
  Farewell();
}
