#include "console/sound/render.h"

#include <algorithm>
#include <cmath>

#include "console/console.h"

namespace console {

namespace {

constexpr double kFade = kSoundRate / 1000.0;  // 1 ms on and off
constexpr double kLevel = 0.18;                // of full scale
constexpr double kPi = 3.14159265358979323846;

// Polynomial correction of a square's step, spread over one sample each
// side of it.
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

}  // namespace

double SpeakerWave::Earliest(double pos) const {
  return std::max({pos, lastChange_, cursor_});
}

void SpeakerWave::Change(double pos, int divisor) {
  pos = Earliest(pos);
  AdvanceTo(pos);
  lastChange_ = pos;
  double hz = divisor > 0 ? double{kTimerClockHz} / divisor : 0;
  // Above the Nyquist frequency the speaker would be inaudible anyway.
  if (hz <= 0 || hz >= kSoundRate / 2.0) {
    gate_ = false;
    return;
  }
  if (env_ <= 0) phase_ = 0;
  inc_ = hz / kSoundRate;
  gate_ = true;
}

double SpeakerWave::SampleAt(double t) {
  AdvanceTo(t);
  return Value();
}

void SpeakerWave::AdvanceTo(double t) {
  if (t <= cursor_) return;
  Advance(t - cursor_);
  cursor_ = t;
}

void SpeakerWave::Advance(double samples) {
  if (samples <= 0 || (!gate_ && env_ <= 0)) return;
  phase_ += inc_ * samples;
  phase_ -= std::floor(phase_);
  double step = samples / kFade;
  env_ = gate_ ? std::min(1.0, env_ + step) : std::max(0.0, env_ - step);
}

double SpeakerWave::Value() const {
  if (env_ <= 0) return 0;
  double v;
  if (inc_ < 1.0 / 6) {
    v = phase_ < 0.5 ? 1 : -1;
    v += Blep(phase_, inc_);
    double half = phase_ + 0.5;
    v -= Blep(half - std::floor(half), inc_);
  } else {
    // Only the fundamental of such a square lies below the Nyquist limit.
    v = 4 / kPi * std::sin(2 * kPi * phase_);
  }
  return v * env_ * kLevel;
}

}  // namespace console
