// Stand-in until a sound card backend exists: tones are accepted, silent.
#include "console/sound.h"

void SoundOpen() {}
void SoundSet(int) {}
void SoundClose() {}
