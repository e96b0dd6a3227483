/*
 * Shows three centred lines on a cleared window and holds them until a key comes, then ends the
 * program, so no caller gets control back.
 */
#include "game/death_screen.h"

#include "console/cp437.h"
#include "kit/screenkit.h"
#include "texts/translate.h"

using namespace console;

void DeathScreen() {
  ClearWindow();
  SetColor(kLightGray);
  CenterLine(5, Tr("!! Jij bent DOOD !!"));
  CenterLine(10, Tr("Jezus, jij kunt ook geen adventures spelen zeg!"));
  CenterLine(20, Tr("Druk een toets om terug te gaan naar het "
                    "besturingssysteem"));
  GetKey();
  EndProgram(0);
}
