// The chain of the story, in play order.
#pragma once

// Entry points without arguments or results: PlayChain calls them in this order, and returning
// from one lets the next begin.
void Chapter01Opening();
void Chapter02Sofa();
void Chapter03Crash();
void Chapter04Brains();
void Chapter05Starship();
void Chapter06Space();
void Chapter07Cellar();
void Chapter08Beach();
void Chapter09Chase();
void Chapter10Hideout();
void Chapter11Park();
void Chapter12Tram();
void Chapter13Newspaper();
void Chapter14Funeral();
void Chapter15WiseMan();
void CastRoll();
void Credits();
void Farewell();
