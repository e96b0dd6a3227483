#include "console/language.h"

#include "console/catalog.h"

extern const CatalogEntry kConsoleEnglishCatalog[];
extern const int kConsoleEnglishCatalogSize;

namespace {
Language gLanguage = Language::Dutch;
}

Language ProgramLanguage() { return gLanguage; }
void SetProgramLanguage(Language language) { gLanguage = language; }

Utf8 Msg(Utf8 dutch) {
  if (gLanguage == Language::English)
    if (const char* text = FindInCatalog(
            kConsoleEnglishCatalog, kConsoleEnglishCatalogSize, dutch.view()))
      return text;
  return dutch;
}

const char* EditionDocName() {
  return gLanguage == Language::English ? "Snorkade-en.doc" : "Snorkade.doc";
}

const char* EditionJokeName() {
  return gLanguage == Language::English ? "SNORKADE-EN.DAT" : "SNORKADE.DAT";
}
