// Recording the sound stream through SDL's disk audio driver, and
// measuring what ended up in the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Points SDL's disk driver at a fresh file (or selects another driver
// when driver is not "disk"); returns the file's path.
std::string UseAudioDriver(const std::string& driver);
std::vector<int16_t> ReadSamples(const std::string& path);
// Waits (polling, at most a few seconds) until the stream has rendered
// up to sample.
void WaitForSample(long long sample);
// Waits (polling, at most a few seconds) until the silent stream parks;
// false if it did not.
bool WaitUntilParked();

struct Sounding {
  double startMs, endMs;  // in the file
};
// Stretches of sound, separated by at least 1 ms below threshold.
std::vector<Sounding> SoundingRuns(const std::vector<int16_t>& s,
                                   int threshold);

struct Tone {
  double startMs, endMs, hz;
};
// Splits one run into tones by the period between rising zero crossings,
// each period assigned to the nearest of the candidate frequencies.
std::vector<Tone> SplitTones(const std::vector<int16_t>& s, const Sounding& run,
                             const std::vector<double>& candidates);
