// The compiled catalogs: texts keyed by their Dutch source text (with its
// context, gettext's way), sorted by key.
#pragma once

struct CatalogEntry {
  const char* key;
  const char* text;
};

extern const CatalogEntry kEnglishCatalog[];
extern const int kEnglishCatalogSize;
