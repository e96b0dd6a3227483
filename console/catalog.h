// Compiled catalogs: texts keyed by their Dutch source text (with its
// context, gettext's way), sorted by key. The build makes them from the
// PO files, the game's in screen bytes, the platform's in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace console {

struct CatalogEntry {
  const char* key;
  const char* text;
};

// The text under key, or nullptr where the catalog has none.
const char* FindInCatalog(const CatalogEntry* catalog, int size,
                          std::string_view key);

// gettext's key for a text with a context: context, EOT, text.
std::string CatalogKey(std::string_view context, std::string_view text);

}  // namespace console
