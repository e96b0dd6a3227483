#include "game/pictures/sound_word.h"

const Picture& SoundWordPicture() {
  static const Picture word = [] {
    Picture p = Art(R"(
████████    ██        ██     ████████     ██    ████████
██    ██    ██        ██    ██      ██    ██    ██    ██
██    ██    ██        ██    ██      ██    ██    ██    ██
██    ██    ██   ██   ██    ██      ██    ██    ██    ██
████████    ██   ██   ██    ██      ██    ██    ████████
██          ██   ██   ██    ██      ██    ██    ██
██          ██   ██   ██    ██      ██    ██    ██
██          ██  ████  ██    ██      ██    ██    ██
██           ████  ████      ████████     ██    ██
)");
    // Padded so the word covers a full 56-column block wherever it is drawn.
    for (Text& line : p.lines) line.resize(56, ' ');
    return p;
  }();
  return word;
}
