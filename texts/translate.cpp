#include "texts/translate.h"

#include "console/language.h"
#include "texts/catalog.h"

using namespace console;

namespace {

const CatalogEntry* gEnglish = kEnglishCatalog;
int gEnglishSize = kEnglishCatalogSize;

// A text not written yet shows in Dutch rather than not at all.
Text Look(std::string_view key, Utf8 dutch) {
  if (ProgramLanguage() != Language::Dutch)
    if (const char* text = FindInCatalog(gEnglish, gEnglishSize, key))
      return text;
  return Cp437(dutch.view());
}

}  // namespace

void UseEnglishCatalog(const CatalogEntry* catalog, int size) {
  gEnglish = catalog;
  gEnglishSize = size;
}

Text Tr(Utf8 dutch) { return Look(dutch.view(), dutch); }

Text Tr(Utf8 context, Utf8 dutch) {
  return Look(CatalogKey(context.view(), dutch.view()), dutch);
}
