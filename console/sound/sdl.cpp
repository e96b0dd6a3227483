// The PC speaker on the sound card through SDL2 audio.
//
// The game thread only timestamps speaker changes and queues them; the
// audio callback places each change at its own sample position (wall time
// mapped onto the stream a little more than one block ahead) and renders
// the shared speaker stream (speaker_stream.h) sample by sample. So a
// tone lasts exactly as long as the game kept it on, whatever the block
// size, and a change of pitch keeps the phase and does not click.
//
// Wall time lands in the stream at the device's own pace, learnt over
// the last seconds it ran (a device's clock is seldom the nominal one), so
// a tone lasts its length in the time the device keeps.
//
// After half a second of silence the callback parks (blocks) until the
// next change, where the driver calls it on SDL's own audio thread: a
// paused SDL device still runs that thread every block, a parked callback
// costs nothing. The stream stands still meanwhile, so the first block
// after waking anchors wall time afresh; the pace holds.
#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "console/monotonic.h"
#include "console/program.h"
#include "console/sound/render.h"
#include "console/sound/sound.h"
#include "console/sound/speaker_stream.h"
#include "console/sound/stream.h"

namespace console {

namespace {

constexpr int kBlock = 240;  // 5 ms a block
// Where "now" lands in the stream: past the block being rendered, with
// a millisecond to spare for callbacks that come early.
constexpr double kLead = kBlock + kSoundRate / 1000.0;
// Silent blocks before the callback parks: half a second, long past the
// fade-out.
constexpr int kParkBlocks = kSoundRate / 2 / kBlock;
// How much of a block's timing error moves the mapping of wall time onto
// the stream. A block that comes early could put later changes into what
// has been rendered: that is followed at once. One that comes late (the
// thread was held up) is mostly the pace's business, and followed slowly:
// it would shorten the tone that is sounding.
constexpr double kFollowEarly = 0.1;
constexpr double kFollowLate = 0.02;

SpeakerStream gStream;

std::atomic<bool> gOpen{false};
std::atomic<bool> gMute{false};
std::atomic<int> gSilentBlocks{0};
std::atomic<long long> gRendered{0};
std::atomic<long long> gStreamDelayNs{-1};
std::atomic<long long> gHandoverDelayNs{-1};
// Set by the callback as it parks, cleared by whoever wakes it.
std::atomic<bool> gParked{false};
bool gMayPark = false;
sem_t gWake;
SDL_AudioDeviceID gDevice = 0;
long long gStartNs = 0;

// How fast the device takes samples, in stream samples a wall sample:
// averaged over the last seconds it ran, as its clock is seldom the
// nominal one. Starts from the nominal pace, soon outweighed.
class Pace {
 public:
  double Ratio() const { return samples_ / wall_; }
  void Add(double samples, double wall) {
    samples_ = samples_ * kKeep + samples;
    wall_ = wall_ * kKeep + wall;
  }

 private:
  static constexpr double kKeep = 1 - 1.0 / 400;  // two seconds of blocks
  double samples_ = kBlock;
  double wall_ = kBlock;
};

// Owned by the audio callback once the device runs.
struct Synth {
  // Where wall time lands in the stream: at wall time wall (in samples
  // since SoundOpen) the stream's "now" is wall + offset, and it moves on
  // pace stream samples a wall sample.
  double offset = 0;
  double wall = 0;
  double first = 0;  // the stream position at wall
  bool haveOffset = false;
  Pace pace;
  int quietBlocks = 0;  // silent blocks in a row
} gSynth;

// sem_post is async-signal-safe: this also runs on the exit paths.
// The fences pair with ParkIfIdle's: one side sees the other's change.
void Wake() {
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (gParked.exchange(false)) sem_post(&gWake);
}

void Push(double at, int divisor, bool exact) {
  if (!gOpen.load(std::memory_order_acquire)) return;
  if (divisor < 0) divisor = 0;
  // Parked with nothing queued, the speaker is already off.
  if (divisor == 0 && gParked.load() && gStream.Idle()) return;
  gStream.Push({at, divisor, exact});
  Wake();
}

// Blocks the audio thread while the speaker stays silent and nothing is
// queued; a waker that comes between the flag and the checks leaves a
// post behind, which the loop takes for what it is.
void ParkIfIdle(Synth& s) {
  if (!gMayPark || s.quietBlocks < kParkBlocks) return;
  gParked.store(true);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (gOpen.load() && gStream.Idle() && gStream.Silent()) {
    while (gParked.load()) sem_wait(&gWake);
    s.haveOffset = false;  // wall time ran on while the stream stood still
  }
  gParked.store(false);
  s.quietBlocks = 0;
}

void Render(void*, Uint8* bytes, int length) {
  Synth& s = gSynth;
  ParkIfIdle(s);
  auto* out = reinterpret_cast<int16_t*>(bytes);
  int n = length / 2;
  long long startNs = MonotonicNs();
  double first = static_cast<double>(gRendered.load());
  double wall = (startNs - gStartNs) * 1e-9 * kSoundRate;
  double offset = first + kLead - wall;
  double expected = 0;
  if (s.haveOffset) {
    double ran = wall - s.wall;
    expected = s.offset + (s.pace.Ratio() - 1) * ran;
    if (std::fabs(offset - expected) <= 4 * kBlock) {
      s.pace.Add(first - s.first, ran);
    } else {
      s.haveOffset = false;  // the device stalled
    }
  }
  // Anchored afresh on the first block, after a stall and on waking (the
  // stream stood still while wall time ran on); the pace holds.
  double follow = offset > expected ? kFollowEarly : kFollowLate;
  s.offset = s.haveOffset ? expected + follow * (offset - expected) : offset;
  s.haveOffset = true;
  s.wall = wall;
  s.first = first;
  const double pace = s.pace.Ratio();

  bool mute = gMute.load(std::memory_order_acquire);
  bool silentBlock = mute && gStream.Silent();
  // Later changes stay silent; dropped, they leave the queue empty.
  if (mute) gStream.Mute();

  long long lastCallNs = -1;
  double lastPos = 0;
  gStream.Render(
      first, n,
      [&](const SpeakerStream::Change& c) {
        return c.exact ? c.at
                       : wall + s.offset + (c.at * kSoundRate - wall) * pace;
      },
      [&](int i, double v) {
        out[i] = static_cast<int16_t>(std::lround(v * 32767));
      },
      [&](const SpeakerStream::Change& c, double pos) {
        if (c.exact) return;
        lastCallNs = gStartNs + static_cast<long long>(c.at * 1e9);
        lastPos = pos;
      });
  gRendered.store(static_cast<long long>(first) + n);
  if (lastCallNs >= 0) {
    double inBlock = (lastPos - first) / kSoundRate * 1e9;
    gStreamDelayNs.store(startNs - lastCallNs + std::llround(inBlock));
    gHandoverDelayNs.store(MonotonicNs() - lastCallNs);
  }
  if (silentBlock) gSilentBlocks.fetch_add(1);
  s.quietBlocks = gStream.Silent() ? s.quietBlocks + 1 : 0;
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

// Drivers whose callback runs on SDL's own audio thread, which only feeds
// the device: parked, the device just runs dry. Others call back from the
// sound server's processing thread, which must not block.
bool CallbackMayBlock() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver) return false;
  for (const char* own :
       {"pulseaudio", "alsa", "dsp", "sndio", "jack", "disk", "dummy"})
    if (std::strcmp(driver, own) == 0) return true;
  return false;
}

// Only nanosleep and atomics: this runs on the exit paths, signals included.
void WaitForSilence() {
  long long deadline = MonotonicNs() + 250000000LL;
  while (gSilentBlocks.load() < 2 && !gParked.load() &&
         MonotonicNs() < deadline) {
    timespec ts{0, 1000000};
    nanosleep(&ts, nullptr);
  }
}

}  // namespace

void SoundOpen() {
  if (gOpen.load()) return;
  static const bool wakeReady = sem_init(&gWake, 0, 0) == 0;
  if (!wakeReady) return;
  QuietStderr quiet;
  AsyncSignalsBlocked blocked;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, Program().product);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "speaker");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kSoundRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBlock;
  want.callback = Render;
  // No changes allowed: SDL converts to whatever the device wants.
  gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (gDevice == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  gSynth = Synth{};
  gStream.Reset();
  gMute.store(false);
  gSilentBlocks.store(0);
  gRendered.store(0);
  gStreamDelayNs.store(-1);
  gHandoverDelayNs.store(-1);
  gParked.store(false);
  gMayPark = CallbackMayBlock();
  gStartNs = MonotonicNs();
  gOpen.store(true, std::memory_order_release);
  SDL_PauseAudioDevice(gDevice, 0);
}

void SoundSet(int divisor) {
  if (!gOpen.load(std::memory_order_acquire)) return;
  Push((MonotonicNs() - gStartNs) * 1e-9, divisor, false);
}

void SoundHush() {
  if (!gOpen.load(std::memory_order_acquire)) return;
  SoundSet(0);
  // The off lands a block past "now" in the stream: wait for its block,
  // the fade's end and one more block, which hands that one over.
  uint32_t off = gStream.Pushed();
  long long deadline = MonotonicNs() + 250000000LL;
  long long done = -1;  // samples rendered once the off is in
  while (!gMute.load() && !gParked.load() && MonotonicNs() < deadline) {
    long long rendered = gRendered.load();
    if (done < 0 && static_cast<int32_t>(gStream.Taken() - off) >= 0)
      done = rendered;
    if (done >= 0 && rendered >= done + 3 * kBlock) return;
    timespec ts{0, 1000000};
    nanosleep(&ts, nullptr);
  }
}

void SoundSilence() {
  if (!gOpen.load()) return;
  gMute.store(true, std::memory_order_release);
  WaitForSilence();
}

void SoundClose() {
  if (!gOpen.load()) return;
  SoundSilence();
  // A signal may arrive while this runs and call it again: one closes.
  if (!gOpen.exchange(false)) return;
  Wake();  // a parked callback would hold the device's lock for ever
  QuietStderr quiet;
  SDL_CloseAudioDevice(gDevice);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gDevice = 0;
}

bool SoundActive() { return gOpen.load(); }

long long SoundSamplesRendered() { return gRendered.load(); }

bool SoundParked() { return gParked.load(); }

void SoundSetAtSample(double sample, int divisor) {
  Push(sample, divisor, true);
}

SoundDelay SoundLastDelay() {
  return {gStreamDelayNs.load() / 1e6, gHandoverDelayNs.load() / 1e6};
}

}  // namespace console
