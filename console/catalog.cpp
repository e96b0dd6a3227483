/*
 * Finds texts by binary search, so the array must be sorted by key in unsigned byte order, as
 * string_view compares.
 */
#include "console/catalog.h"

#include <algorithm>

namespace console {

const char* FindInCatalog(const CatalogEntry* catalog, int size,
                          std::string_view key) {
  const CatalogEntry* end = catalog + size;
  const CatalogEntry* it = std::lower_bound(
      catalog, end, key, [](const CatalogEntry& e, std::string_view k) {
        return std::string_view(e.key) < k;
      });
  // The search stops at the first key not below the wanted one, which may be a different key.
  return it != end && std::string_view(it->key) == key ? it->text : nullptr;
}

std::string CatalogKey(std::string_view context, std::string_view text) {
  std::string key(context);
  key += '\x04';
  key += text;
  return key;
}

}  // namespace console
