// The PC speaker, emulated on the sound card. Never fails visibly: without
// an audio device everything here is silent.
#pragma once

#include "console/console.h"

namespace console {

// Where there is no terminal bell, code 7 is a short beep on the speaker.
constexpr int kBeepDivisor = kTimerClockHz / 880;
constexpr int kBeepMs = 100;

void SoundOpen();
// Speaker on at timer divisor (kTimerClockHz / hz); 0 switches it off.
void SoundSet(int divisor);
// Speaker off, returning once the silence has reached the device (waits
// at most a quarter of a second): for a stop of the whole process. Later
// tones play as usual.
void SoundHush();
// Silence, then close the device. Safe to call more than once and from
// the exit paths.
void SoundClose();
// Only the silence, for a signal handler on the way out: async-signal-safe,
// waits at most a quarter of a second, leaves the device to the process's
// end. Later tones stay silent.
void SoundSilence();

}  // namespace console
