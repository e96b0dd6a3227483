// The game's compiled catalog: its texts in screen bytes.
#pragma once

#include "console/catalog.h"

extern const console::CatalogEntry kEnglishCatalog[];
extern const int kEnglishCatalogSize;

// Plays the English edition on another catalog (the tests' own).
void UseEnglishCatalog(const console::CatalogEntry* catalog, int size);
