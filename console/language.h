// The edition being played. The options set it before the program starts;
// Dutch unless the player asks for English.
#pragma once

enum class Language { Dutch, English };

Language ProgramLanguage();
void SetProgramLanguage(Language language);

// The platform's own messages, written in both editions where they are
// used (the game's texts are in the catalogs).
const char* ForEdition(const char* dutch, const char* english);

// The files of the edition being played, as the program info names them.
const char* EditionDocName();
const char* EditionJokeName();
