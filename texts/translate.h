// Texts are written in Dutch where they are used; Tr gives the text of
// the edition being played, in screen bytes. The marks are what xgettext
// extracts (--keyword=Tr:1 --keyword=Tr:1c,2 --keyword=TrLater).
#pragma once

#include "console/console.h"
#include "console/cp437.h"

console::Text Tr(console::Utf8 dutch);
// For a Dutch text that needs two different texts in another edition.
console::Text Tr(console::Utf8 context, console::Utf8 dutch);

// Marks a Dutch text that a table keeps (made before the edition is
// known) for the catalogs; pass it to Tr where it is shown.
constexpr const char* TrLater(const char* dutch) { return dutch; }
