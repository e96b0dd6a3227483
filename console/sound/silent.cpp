// Where SDL2 is missing: tones are accepted and stay silent.
#include "console/sound/sound.h"

namespace console {

void SoundOpen() {}
void SoundSet(int) {}
void SoundHush() {}
void SoundClose() {}
void SoundSilence() {}

}  // namespace console
