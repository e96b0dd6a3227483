#include "texts/translate.h"

#include <algorithm>
#include <string>

#include "console/language.h"
#include "texts/catalog.h"

namespace {

// A text not written yet shows in Dutch rather than not at all.
std::string_view Look(std::string_view key, std::string_view dutch) {
  if (ProgramLanguage() == Language::Dutch) return dutch;
  const CatalogEntry* begin = kEnglishCatalog;
  const CatalogEntry* end = kEnglishCatalog + kEnglishCatalogSize;
  const CatalogEntry* it = std::lower_bound(
      begin, end, key, [](const CatalogEntry& e, std::string_view k) {
        return std::string_view(e.key) < k;
      });
  if (it != end && std::string_view(it->key) == key) return it->text;
  return dutch;
}

}  // namespace

std::string_view Tr(std::string_view dutch) { return Look(dutch, dutch); }

std::string_view Tr(std::string_view context, std::string_view dutch) {
  std::string key(context);
  key += '\x04';
  key += dutch;
  return Look(key, dutch);
}
