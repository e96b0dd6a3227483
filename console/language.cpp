#include "console/language.h"

namespace {
Language gLanguage = Language::Dutch;
}

Language ProgramLanguage() { return gLanguage; }
void SetProgramLanguage(Language language) { gLanguage = language; }
