// The edition being played. The options set it before the program starts;
// Dutch unless the player asks for English.
#pragma once

#include "console/cp437.h"

namespace console {

enum class Language { Dutch, English };

Language ProgramLanguage();
void SetProgramLanguage(Language language);

// The platform's own messages (for stderr, the window's title and the
// terminal), written in Dutch where they are used, in the edition being
// played. Their catalog is UTF-8, the game's is in screen bytes. xgettext
// extracts the marks (--keyword=Msg).
Utf8 Msg(Utf8 dutch);

// The files of the edition being played, as the program info names them.
const char* EditionDocName();
const char* EditionJokeName();

}  // namespace console
