// The edition being played. The options set it before the program starts;
// Dutch unless the player asks for English.
#pragma once

enum class Language { Dutch, English };

Language ProgramLanguage();
void SetProgramLanguage(Language language);
