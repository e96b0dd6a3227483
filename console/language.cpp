/*
 * Holds the edition's language for the whole process and picks message texts and file names by it.
 * The language is looked up at each call, so a change affects later calls, not texts already
 * fetched.
 */
#include "console/language.h"

#include "console/catalog.h"
#include "console/program.h"

// The platform's messages in English, compiled from their catalog.
extern const console::CatalogEntry kConsoleEnglishCatalog[];
extern const int kConsoleEnglishCatalogSize;

namespace console {

namespace {
Language gLanguage = Language::Dutch;
}

Language ProgramLanguage() { return gLanguage; }
void SetProgramLanguage(Language language) { gLanguage = language; }

// The Dutch text is itself the key into the catalog; without an entry there, the English edition
// shows the Dutch.
Utf8 Msg(Utf8 dutch) {
  if (gLanguage == Language::English)
    if (const char* text = FindInCatalog(
            kConsoleEnglishCatalog, kConsoleEnglishCatalogSize, dutch.view()))
      return text;
  return dutch;
}

const char* EditionDocName() {
  return gLanguage == Language::English ? Program().english.doc
                                        : Program().dutch.doc;
}

const char* EditionJokeName() {
  return gLanguage == Language::English ? Program().english.jokes
                                        : Program().dutch.jokes;
}

}  // namespace console
