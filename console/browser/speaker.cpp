// The speaker's waveform for the page's audio thread: the shared wave
// (console/sound/render.h) behind a small C interface, built as a
// WebAssembly module of its own that the audio worklet runs.
#include <emscripten.h>

#include "console/sound/render.h"

namespace {

struct Change {
  double pos;
  int divisor;
};

constexpr int kQueue = 1024;
constexpr int kMaxBlock = 1024;
Change gQueue[kQueue];
int gHead = 0;
int gCount = 0;
SpeakerWave gWave;
float gOut[kMaxBlock];

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE float* speaker_buffer() { return gOut; }

// A change at a stream position in samples, in the order they happen.
EMSCRIPTEN_KEEPALIVE void speaker_change(double pos, int divisor) {
  if (gCount == kQueue) {  // the audio thread stalls: apply the oldest now
    gWave.Change(gQueue[gHead].pos, gQueue[gHead].divisor);
    gHead = (gHead + 1) % kQueue;
    --gCount;
  }
  gQueue[(gHead + gCount) % kQueue] = {pos, divisor};
  ++gCount;
}

// Renders n samples starting at stream position first into the buffer.
EMSCRIPTEN_KEEPALIVE void speaker_render(double first, int n) {
  if (n > kMaxBlock) n = kMaxBlock;
  for (int i = 0; i < n; ++i) {
    double t = first + i;
    while (gCount > 0) {
      const Change& c = gQueue[gHead];
      if (gWave.Earliest(c.pos) > t) break;
      gWave.Change(c.pos, c.divisor);
      gHead = (gHead + 1) % kQueue;
      --gCount;
    }
    gOut[i] = static_cast<float>(gWave.SampleAt(t));
  }
  gWave.AdvanceTo(first + n);
}

}  // extern "C"
