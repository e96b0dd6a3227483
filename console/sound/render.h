// The speaker's waveform, shared by every sound device: a band-limited
// square wave from a fractional phase accumulator, faded in and out over
// a millisecond, at a moderate level. Pure code: positions are samples of
// one stream, and the device decides where a change lands.
#pragma once

namespace console {

constexpr int kSoundRate = 48000;  // samples a second, mono

class SpeakerWave {
 public:
  // Where a change asked for at pos really lands: never before an
  // earlier change or what has been rendered.
  double Earliest(double pos) const;
  // Moves to pos (see Earliest) and switches to divisor there; 0 or a
  // pitch above the Nyquist limit fades out at the pitch it had.
  void Change(double pos, int divisor);
  // Moves to t and returns the sample there, within -1..1.
  double SampleAt(double t);
  // Moves to t, rendering nothing.
  void AdvanceTo(double t);
  // Fades out, whatever the last change said.
  void Off() { gate_ = false; }
  bool Silent() const { return env_ <= 0; }

 private:
  void Advance(double samples);
  double Value() const;

  double phase_ = 0;  // cycles, 0..1
  double inc_ = 0;    // cycles a sample
  double env_ = 0;    // fade, 0..1
  bool gate_ = false;
  double cursor_ = 0;  // stream position reached
  double lastChange_ = 0;
};

}  // namespace console
