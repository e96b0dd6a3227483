// The PC speaker on the sound card through SDL2 audio.
//
// The game thread only timestamps speaker changes and queues them; the
// audio callback places each change at its own sample position (wall time
// mapped onto the stream a little more than one block ahead) and renders a
// band-limited square wave from a fractional phase accumulator. So a tone
// lasts exactly as long as the game kept it on, whatever the block size,
// and a change of pitch keeps the phase and does not click.
#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "console/sound/sound.h"
#include "console/sound/stream.h"

namespace {

constexpr double kPitClock = 1193181.0;
constexpr int kBlock = 240;  // 5 ms a block
// Where "now" lands in the stream: past the block being rendered, with
// a millisecond to spare for callbacks that come early.
constexpr double kLead = kBlock + kSoundRate / 1000.0;
constexpr double kFade = kSoundRate / 1000.0;  // 1 ms on and off
constexpr double kLevel = 0.18;                // of full scale
constexpr double kPi = 3.14159265358979323846;

struct Event {
  double at;  // seconds since SoundOpen, or a sample position when exact
  int divisor;
  bool exact;
};

// Single producer (the game), single consumer (the audio callback).
constexpr uint32_t kQueueSize = 4096;
Event g_queue[kQueueSize];
std::atomic<uint32_t> g_head{0};
std::atomic<uint32_t> g_tail{0};
// When the queue is full (the device stalls), only the latest state counts.
std::atomic<bool> g_overflow{false};
std::atomic<int> g_latest{0};

std::atomic<bool> g_open{false};
std::atomic<bool> g_mute{false};
std::atomic<int> g_silentBlocks{0};
std::atomic<long long> g_rendered{0};
std::atomic<long long> g_streamDelayNs{-1};
std::atomic<long long> g_handoverDelayNs{-1};
SDL_AudioDeviceID g_device = 0;
long long g_startNs = 0;

// Owned by the audio callback once the device runs.
struct Synth {
  double phase = 0;  // cycles, 0..1
  double inc = 0;    // cycles a sample
  double env = 0;    // fade, 0..1
  bool gate = false;
  double offset = 0;  // stream position minus wall time, in samples
  bool haveOffset = false;
  double cursor = 0;  // stream time the synth has reached
  double lastEventPos = 0;
} g_synth;

long long MonotonicNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

void Push(double at, int divisor, bool exact) {
  if (!g_open.load(std::memory_order_acquire)) return;
  if (divisor < 0) divisor = 0;
  if (g_overflow.load(std::memory_order_acquire)) {
    g_latest.store(divisor);
    if (g_overflow.load(std::memory_order_acquire)) return;
  }
  uint32_t tail = g_tail.load(std::memory_order_relaxed);
  uint32_t head = g_head.load(std::memory_order_acquire);
  if (tail - head >= kQueueSize) {
    g_latest.store(divisor);
    g_overflow.store(true, std::memory_order_release);
    return;
  }
  g_queue[tail % kQueueSize] = {at, divisor, exact};
  g_tail.store(tail + 1, std::memory_order_release);
}

void Advance(Synth& s, double samples) {
  if (samples <= 0 || (!s.gate && s.env <= 0)) return;
  s.phase += s.inc * samples;
  s.phase -= std::floor(s.phase);
  double step = samples / kFade;
  s.env = s.gate ? std::min(1.0, s.env + step) : std::max(0.0, s.env - step);
}

void Apply(Synth& s, int divisor) {
  double hz = divisor > 0 ? kPitClock / divisor : 0;
  // Above the Nyquist frequency the speaker would be inaudible anyway.
  if (hz <= 0 || hz >= kSoundRate / 2.0) {
    s.gate = false;  // fades out at the pitch it had
    return;
  }
  if (s.env <= 0) s.phase = 0;
  s.inc = hz / kSoundRate;
  s.gate = true;
}

double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double Value(const Synth& s) {
  if (s.env <= 0) return 0;
  double v;
  if (s.inc < 1.0 / 6) {
    v = s.phase < 0.5 ? 1 : -1;
    v += Blep(s.phase, s.inc);
    double half = s.phase + 0.5;
    v -= Blep(half - std::floor(half), s.inc);
  } else {
    // Only the fundamental of such a square lies below the Nyquist limit.
    v = 4 / kPi * std::sin(2 * kPi * s.phase);
  }
  return v * s.env * kLevel;
}

void Render(void*, Uint8* bytes, int length) {
  Synth& s = g_synth;
  auto* out = reinterpret_cast<int16_t*>(bytes);
  int n = length / 2;
  long long startNs = MonotonicNs();
  double first = static_cast<double>(g_rendered.load());
  double wall = (startNs - g_startNs) * 1e-9 * kSoundRate;
  double offset = first + kLead - wall;
  if (!s.haveOffset || std::fabs(offset - s.offset) > 4 * kBlock) {
    s.offset = offset;  // first block, or the device stalled
    s.haveOffset = true;
  } else {
    s.offset += 0.1 * (offset - s.offset);
  }

  bool mute = g_mute.load(std::memory_order_acquire);
  bool silentBlock = mute && s.env <= 0;
  if (mute) {
    s.gate = false;
  } else if (g_overflow.load(std::memory_order_acquire)) {
    g_overflow.store(false, std::memory_order_release);
    g_head.store(g_tail.load(std::memory_order_acquire),
                 std::memory_order_release);
    Apply(s, g_latest.load());
  }

  uint32_t head = g_head.load(std::memory_order_relaxed);
  uint32_t tail = mute ? head : g_tail.load(std::memory_order_acquire);
  long long lastCallNs = -1;
  double lastPos = 0;
  for (int i = 0; i < n; ++i) {
    double t = first + i;
    while (head != tail) {
      const Event& e = g_queue[head % kQueueSize];
      double pos = e.exact ? e.at : e.at * kSoundRate + s.offset;
      pos = std::max({pos, s.lastEventPos, s.cursor});
      if (pos > t) break;
      Advance(s, pos - s.cursor);
      s.cursor = pos;
      s.lastEventPos = pos;
      Apply(s, e.divisor);
      if (!e.exact) {
        lastCallNs = g_startNs + static_cast<long long>(e.at * 1e9);
        lastPos = pos;
      }
      ++head;
    }
    Advance(s, t - s.cursor);
    s.cursor = t;
    out[i] = static_cast<int16_t>(std::lround(Value(s) * 32767));
  }
  Advance(s, first + n - s.cursor);
  s.cursor = first + n;
  g_head.store(head, std::memory_order_release);
  g_rendered.store(static_cast<long long>(first) + n);
  if (lastCallNs >= 0) {
    double inBlock = (lastPos - first) / kSoundRate * 1e9;
    g_streamDelayNs.store(startNs - lastCallNs + std::llround(inBlock));
    g_handoverDelayNs.store(MonotonicNs() - lastCallNs);
  }
  if (silentBlock) g_silentBlocks.fetch_add(1);
}

// Audio libraries may print on stderr when there is no device; the
// terminal belongs to the game.
class QuietStderr {
 public:
  QuietStderr() {
    saved_ = dup(2);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, 2);
      close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
  }

 private:
  int saved_;
};

// Threads started while this lives leave the asynchronous signals to the
// main thread, whose handlers restore the terminal.
class AsyncSignalsBlocked {
 public:
  AsyncSignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP})
      sigdelset(&all, sig);
    pthread_sigmask(SIG_BLOCK, &all, &saved_);
  }
  ~AsyncSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

 private:
  sigset_t saved_;
};

// Only nanosleep and atomics: this runs on the exit paths, signals included.
void WaitForSilence() {
  long long deadline = MonotonicNs() + 250000000LL;
  while (g_silentBlocks.load() < 2 && MonotonicNs() < deadline) {
    timespec ts{0, 1000000};
    nanosleep(&ts, nullptr);
  }
}

}  // namespace

void SoundOpen() {
  if (g_open.load()) return;
  QuietStderr quiet;
  AsyncSignalsBlocked blocked;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Snorkade");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "speaker");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kSoundRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBlock;
  want.callback = Render;
  // No changes allowed: SDL converts to whatever the device wants.
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (g_device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  g_synth = Synth{};
  g_head.store(0);
  g_tail.store(0);
  g_overflow.store(false);
  g_mute.store(false);
  g_silentBlocks.store(0);
  g_rendered.store(0);
  g_streamDelayNs.store(-1);
  g_handoverDelayNs.store(-1);
  g_startNs = MonotonicNs();
  g_open.store(true, std::memory_order_release);
  SDL_PauseAudioDevice(g_device, 0);
}

void SoundSet(int divisor) {
  if (!g_open.load(std::memory_order_acquire)) return;
  Push((MonotonicNs() - g_startNs) * 1e-9, divisor, false);
}

void SoundHush() {
  if (!g_open.load(std::memory_order_acquire)) return;
  SoundSet(0);
  // The off lands a block past "now" in the stream: wait for its block,
  // the fade's end and one more block, which hands that one over.
  uint32_t off = g_tail.load(std::memory_order_relaxed);
  long long deadline = MonotonicNs() + 250000000LL;
  long long done = -1;  // samples rendered once the off is in
  while (!g_mute.load() && MonotonicNs() < deadline) {
    long long rendered = g_rendered.load();
    if (done < 0 &&
        static_cast<int32_t>(g_head.load(std::memory_order_acquire) - off) >= 0)
      done = rendered;
    if (done >= 0 && rendered >= done + 3 * kBlock) return;
    timespec ts{0, 1000000};
    nanosleep(&ts, nullptr);
  }
}

void SoundSilence() {
  if (!g_open.load()) return;
  g_mute.store(true, std::memory_order_release);
  WaitForSilence();
}

void SoundClose() {
  if (!g_open.load()) return;
  SoundSilence();
  // A signal may arrive while this runs and call it again: one closes.
  if (!g_open.exchange(false)) return;
  QuietStderr quiet;
  SDL_CloseAudioDevice(g_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_device = 0;
}

bool SoundActive() { return g_open.load(); }

long long SoundSamplesRendered() { return g_rendered.load(); }

void SoundSetAtSample(double sample, int divisor) {
  Push(sample, divisor, true);
}

SoundDelay SoundLastDelay() {
  return {g_streamDelayNs.load() / 1e6, g_handoverDelayNs.load() / 1e6};
}
