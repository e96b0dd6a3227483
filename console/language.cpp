/*
 * Keeps one process-wide edition setting and picks a name or message by it on each call, so a
 * pointer fetched before SetProgramLanguage still belongs to the earlier edition.
 */
#include "console/language.h"

namespace {
Language gLanguage = Language::Dutch;
}

Language ProgramLanguage() { return gLanguage; }
void SetProgramLanguage(Language language) { gLanguage = language; }

const char* ForEdition(const char* dutch, const char* english) {
  return gLanguage == Language::English ? english : dutch;
}

const char* EditionDocName() {
  return gLanguage == Language::English ? "Snorkade-en.doc" : "Snorkade.doc";
}

const char* EditionJokeName() {
  return gLanguage == Language::English ? "SNORKADE-EN.DAT" : "SNORKADE.DAT";
}
