// A look inside the SDL sound stream, for the sound tests and the bench.
// The game itself only uses sound.h.
#pragma once

#include "console/sound/render.h"  // kSoundRate

namespace console {

// True while a device is open and being fed.
bool SoundActive();
// Samples handed to the device since SoundOpen.
long long SoundSamplesRendered();
// True while the callback waits, after a run of silence, for the next
// change; the stream stands still meanwhile.
bool SoundParked();
// Like SoundSet, but at an exact (fractional) sample position of the
// stream instead of "now". Positions already rendered take effect at once.
void SoundSetAtSample(double sample, int divisor);

struct SoundDelay {
  double streamMs;    // call to the new tone's first sample in the stream
  double handoverMs;  // call to the end of the block that holds it
};
// Delays of the latest SoundSet; negative until one has been rendered.
SoundDelay SoundLastDelay();

}  // namespace console
