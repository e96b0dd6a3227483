#include "console/language.h"

#include "console/program.h"

namespace {
Language gLanguage = Language::Dutch;
}

Language ProgramLanguage() { return gLanguage; }
void SetProgramLanguage(Language language) { gLanguage = language; }

const char* ForEdition(const char* dutch, const char* english) {
  return gLanguage == Language::English ? english : dutch;
}

const char* EditionDocName() {
  return gLanguage == Language::English ? Program().english.doc
                                        : Program().dutch.doc;
}

const char* EditionJokeName() {
  return gLanguage == Language::English ? Program().english.jokes
                                        : Program().dutch.jokes;
}
