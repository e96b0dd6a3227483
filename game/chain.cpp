// The fixed order of play.
#include "game/chapters.h"

void PlayChain() {
  // Each procedure joins here, in play order, once it is built.
  Chapter01Opening();
  Chapter02Sofa();
  Chapter03Crash();
  Chapter04Brains();
  Chapter05Starship();
  Chapter06Space();
  Chapter07Cellar();
  Chapter08Beach();
  Chapter09Chase();
  Chapter10Hideout();
  Chapter11Park();
  Chapter12Tram();
  Chapter13Newspaper();
  Chapter14Funeral();
  Chapter15WiseMan();
  CastRoll();
  Credits();
  Farewell();
}
