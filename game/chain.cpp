// The fixed order of play.
#include "game/chapters.h"

void PlayChain() {
  // Each procedure joins here, in play order, once it is built.
  Chapter02Sofa();
  Chapter03Crash();
  Chapter04Brains();
  Chapter05Starship();
  Chapter10Hideout();
  Chapter11Park();
  Chapter12Tram();
}
