// The fixed order of play.
#include "game/chain.h"

#include "game/chapters.h"

// Every chapter returns when the story goes on; a death ends the program
// inside its chapter, so nothing here tests a result.
void PlayChain() {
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
