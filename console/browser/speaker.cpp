// The speaker's waveform for the page's audio thread: the shared speaker
// stream (console/sound/speaker_stream.h) behind a small C interface,
// built as a WebAssembly module of its own that the audio worklet runs.
#include <emscripten.h>

#include "console/sound/speaker_stream.h"

namespace console {

namespace {

constexpr int kMaxBlock = 1024;
SpeakerStream gStream;
float gOut[kMaxBlock];

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE float* speaker_buffer() { return gOut; }

// A change at a stream position in samples, in the order they happen.
EMSCRIPTEN_KEEPALIVE void speaker_change(double pos, int divisor) {
  gStream.Push({pos, divisor, true});
}

// Renders n samples starting at stream position first into the buffer.
EMSCRIPTEN_KEEPALIVE void speaker_render(double first, int n) {
  if (n > kMaxBlock) n = kMaxBlock;
  gStream.Render(
      first, n, [](const SpeakerStream::Change& c) { return c.at; },
      [](int i, double v) { gOut[i] = static_cast<float>(v); },
      [](const SpeakerStream::Change&, double) {});
}

}  // extern "C"

}  // namespace console
