#include "game/death_screen.h"

#include "kit/screenkit.h"

void DeathScreen() {
  ClearWindow();
  SetColor(kLightGray);
  CenterLine(5, "!! Jij bent DOOD !!");
  CenterLine(10, "Jezus, jij kunt ook geen adventures spelen zeg!");
  CenterLine(20, "Druk een toets om terug te gaan naar het besturingssysteem");
  GetKey();
  EndProgram(0);
}
