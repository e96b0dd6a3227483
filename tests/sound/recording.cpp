/*
 * Makes SDL write its sound to a temporary file and measures in that file when there was sound and
 * at what pitch. A test calls UseAudioDriver before it opens the sound, because the driver and the
 * file are passed through the environment. It then waits on the stream's own sample counter,
 * closes the sound and reads the samples back. SoundingRuns cuts those into stretches of sound,
 * and SplitTones cuts one stretch into tones.
 */
#include "tests/sound/recording.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "console/sound/stream.h"
#include "tests/temp_path.h"

using namespace console;

namespace {

double Ms(double sample) { return sample * 1000.0 / kSoundRate; }

}  // namespace

std::string UseAudioDriver(const std::string& driver) {
  // The recordings go when the test program ends (not a forked child).
  static struct Recordings {
    pid_t owner = getpid();
    std::vector<std::string> paths;
    ~Recordings() {
      if (getpid() == owner)
        for (const std::string& p : paths) unlink(p.c_str());
    }
  } recordings;
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  // mkstemp fills in the pattern in place and creates the file; the descriptor is closed again
  // because SDL gets the name.
  std::string path = TempPattern("snorkade-sound");
  int fd = mkstemp(path.data());
  if (fd >= 0) close(fd);
  recordings.paths.push_back(path);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  return path;
}

// A file that can't be opened gives an empty vector, and an odd last byte is dropped.
std::vector<int16_t> ReadSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                          std::istreambuf_iterator<char>());
  // The device plays AUDIO_S16SYS: the machine's own byte order.
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// Gives up after 5000 rounds without telling the caller.
void WaitForSample(long long sample) {
  for (int i = 0; i < 5000 && SoundSamplesRendered() < sample; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool WaitUntilParked() {
  for (int i = 0; i < 3000 && !SoundParked(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return SoundParked();
}

std::vector<Sounding> SoundingRuns(const std::vector<int16_t>& s,
                                   int threshold) {
  const size_t gap = kSoundRate / 1000;
  std::vector<Sounding> runs;
  // Starting at a full gap lets the first loud sample open a run. Inside a tone the quiet samples
  // around a zero crossing stay below the gap and don't split it.
  size_t quiet = gap;
  size_t start = 0, last = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) > threshold) {
      if (quiet >= gap) {
        if (i > 0 && !runs.empty()) runs.back().endMs = Ms(last + 1);
        start = i;
        runs.push_back({Ms(start), 0});
      }
      last = i;
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  if (!runs.empty()) runs.back().endMs = Ms(last + 1);
  return runs;
}

std::vector<Tone> SplitTones(const std::vector<int16_t>& s, const Sounding& run,
                             const std::vector<double>& candidates) {
  size_t from = static_cast<size_t>(run.startMs * kSoundRate / 1000);
  size_t to = static_cast<size_t>(run.endMs * kSoundRate / 1000);
  std::vector<double> rises;  // fractional sample positions
  // Interpolates between the two samples around zero: -100 followed by 300 puts the crossing a
  // quarter of a sample after the first.
  for (size_t i = from + 1; i < to && i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0)
      rises.push_back(i - 1 + double(-s[i - 1]) / (s[i] - s[i - 1]));

  std::vector<int> nearest;
  for (size_t j = 0; j + 1 < rises.size(); ++j) {
    double hz = kSoundRate / (rises[j + 1] - rises[j]);
    int best = 0;
    // Logarithms compare ratios, so an octave up counts as far as an octave down.
    for (size_t c = 1; c < candidates.size(); ++c)
      if (std::fabs(std::log(hz / candidates[c])) <
          std::fabs(std::log(hz / candidates[best])))
        best = static_cast<int>(c);
    nearest.push_back(best);
  }
  // A lone period that straddles a change belongs to the tone after it.
  for (size_t j = 1; j + 1 < nearest.size(); ++j)
    if (nearest[j] != nearest[j - 1] && nearest[j] != nearest[j + 1])
      nearest[j] = nearest[j + 1];

  std::vector<Tone> tones;
  std::vector<size_t> firstRise;  // per tone, index into rises
  for (size_t j = 0; j < nearest.size(); ++j) {
    if (j == 0 || nearest[j] != nearest[j - 1]) {
      // The first tone starts with the run itself, since its first crossing may come later.
      tones.push_back({tones.empty() ? run.startMs : Ms(rises[j]), 0, 0});
      firstRise.push_back(j);
    }
  }
  for (size_t k = 0; k < tones.size(); ++k) {
    size_t a = firstRise[k];
    size_t b = k + 1 < tones.size() ? firstRise[k + 1] : rises.size() - 1;
    tones[k].endMs = k + 1 < tones.size() ? tones[k + 1].startMs : run.endMs;
    // Leave out the periods that straddle a change.
    if (k > 0) ++a;
    // Tones whose first rises are 10 and 20 are measured from 11 to 19 when another tone went
    // before: eight whole periods. A tone without one whole period gets 0 Hz.
    if (k + 1 < tones.size() && b > a + 1) --b;
    tones[k].hz = b > a ? (b - a) * kSoundRate / (rises[b] - rises[a]) : 0;
  }
  return tones;
}
