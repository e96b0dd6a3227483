/*
 * Draws a big block-letter word in the program's language at a fixed column. Both versions are
 * built and padded on the first request and kept, while the language is asked on each call, so the
 * drawing code works the same for either.
 */
#include "game/pictures/sound_word.h"

#include "console/language.h"

using namespace console;

namespace {

// Padded so the word covers a full 56-column block wherever it is drawn.
Picture Padded(Picture p) {
  // Counted after Art has made each character one byte. The eighth Dutch row has 50 columns and
  // gains six blanks, which erase whatever lay there; a row over 56 would be cut.
  for (Text& line : p.lines) line.resize(56, ' ');
  return p;
}

}  // namespace

const Picture& SoundWordPicture() {
  static const Picture dutch = Padded(Art(R"(
████████    ██        ██     ████████     ██    ████████
██    ██    ██        ██    ██      ██    ██    ██    ██
██    ██    ██        ██    ██      ██    ██    ██    ██
██    ██    ██   ██   ██    ██      ██    ██    ██    ██
████████    ██   ██   ██    ██      ██    ██    ████████
██          ██   ██   ██    ██      ██    ██    ██
██          ██   ██   ██    ██      ██    ██    ██
██          ██  ████  ██    ██      ██    ██    ██
██           ████  ████      ████████     ██    ██
)"));
  static const Picture english = Padded(Art(R"(
████████     ██████       ██████     ███████    ████████
██    ██   ██      ██   ██      ██   ██    ██   ██    ██
██    ██   ██      ██   ██      ██   ██    ██   ██    ██
██    ██   ██      ██   ██      ██   ██    ██   ██    ██
████████   ██████████   ██████████   ███████    ████████
██         ██      ██   ██      ██   ██  ██     ██
██         ██      ██   ██      ██   ██   ██    ██
██         ██      ██   ██      ██   ██    ██   ██
██         ██      ██   ██      ██   ██    ██   ██
)"));
  return ProgramLanguage() == Language::English ? english : dutch;
}

void DrawSoundWord(int firstRow) {
  const Picture& word = SoundWordPicture();
  for (int i = 0; i < word.Height(); ++i) {
    MoveTo(12, firstRow + i);
    WriteLn(word.lines[i]);
  }
}
