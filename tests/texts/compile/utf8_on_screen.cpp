// Built twice by the test build: as it stands (a UTF-8 text converted for
// the screen) it compiles; with UTF8_ON_SCREEN it must not.
#include "console/console.h"
#include "console/language.h"
#include "texts/translate.h"

using namespace console;

void Show(Utf8 message) {
#ifdef UTF8_ON_SCREEN
  Write(UTF8_ON_SCREEN);
#else
  Write(Cp437(message.view()));
  Write(Tr("Geluid"));
#endif
}
