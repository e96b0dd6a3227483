// The edition being played. The options set it before the program starts;
// Dutch unless the player asks for English.
#pragma once

enum class Language { Dutch, English };

Language ProgramLanguage();
void SetProgramLanguage(Language language);

// The platform's own messages, written in both editions where they are
// used (the game's texts are in the catalogs).
const char* ForEdition(const char* dutch, const char* english);

// The files each edition has of its own beside the shared snorkade.ini:
// neither edition reads or writes the other's.
const char* EditionDocName();   // "Snorkade.doc" or "Snorkade-en.doc"
const char* EditionJokeName();  // "SNORKADE.DAT" or "SNORKADE-EN.DAT"
