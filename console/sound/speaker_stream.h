// The speaker's changes on their way to the wave, for every sound device:
// a queue with one producer and one consumer (the same thread or two),
// and the render loop that places each change at its own sample. Pure
// code: the device says where a change lands and takes the samples.
#pragma once

#include <atomic>
#include <cstdint>

#include "console/sound/render.h"

namespace console {

class SpeakerStream {
 public:
  struct Change {
    double at;  // where it lands, as the device reckons it
    int divisor;
    bool exact;  // at is a stream position already
  };

  // Producer side. When the queue is full (the device stalls), only the
  // latest state counts: it sounds from the next block on.
  void Push(const Change& change) {
    if (overflow_.load(std::memory_order_acquire)) {
      latest_.store(change.divisor);
      if (overflow_.load(std::memory_order_acquire)) return;
    }
    uint32_t tail = tail_.load(std::memory_order_relaxed);
    uint32_t head = head_.load(std::memory_order_acquire);
    if (tail - head >= kSize) {
      latest_.store(change.divisor);
      overflow_.store(true, std::memory_order_release);
      return;
    }
    queue_[tail % kSize] = change;
    tail_.store(tail + 1, std::memory_order_release);
  }
  // Nothing queued, nor a state left over from a full queue.
  bool Idle() const {
    return head_.load(std::memory_order_acquire) ==
               tail_.load(std::memory_order_acquire) &&
           !overflow_.load(std::memory_order_acquire);
  }
  // Changes taken by the consumer so far, for waiting on one of them.
  uint32_t Taken() const { return head_.load(std::memory_order_acquire); }
  uint32_t Pushed() const { return tail_.load(std::memory_order_relaxed); }

  // Empty and silent, with neither side running.
  void Reset() {
    head_.store(0);
    tail_.store(0);
    overflow_.store(false);
    muted_ = false;
    wave_ = SpeakerWave{};
  }

  // Consumer side. Fades out, and from now on drops every change.
  void Mute() { muted_ = true; }
  // Renders n samples from stream position first: put(i, sample) takes
  // each, place(change) says where a change lands and applied(change,
  // pos) hears where it did.
  template <class Place, class Put, class Applied>
  void Render(double first, int n, Place place, Put put, Applied applied) {
    if (muted_ || overflow_.load(std::memory_order_acquire)) {
      overflow_.store(false, std::memory_order_release);
      head_.store(tail_.load(std::memory_order_acquire),
                  std::memory_order_release);
      if (muted_) {
        wave_.Off();
      } else {
        wave_.Change(first, latest_.load());
      }
    }
    uint32_t head = head_.load(std::memory_order_relaxed);
    uint32_t tail = muted_ ? head : tail_.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i) {
      double t = first + i;
      while (head != tail) {
        const Change& c = queue_[head % kSize];
        double pos = wave_.Earliest(place(c));
        if (pos > t) break;
        wave_.Change(pos, c.divisor);
        applied(c, pos);
        ++head;
      }
      put(i, wave_.SampleAt(t));
    }
    wave_.AdvanceTo(first + n);
    head_.store(head, std::memory_order_release);
  }
  bool Silent() const { return wave_.Silent(); }

 private:
  static constexpr uint32_t kSize = 4096;
  Change queue_[kSize];
  std::atomic<uint32_t> head_{0};
  std::atomic<uint32_t> tail_{0};
  std::atomic<bool> overflow_{false};
  std::atomic<int> latest_{0};
  bool muted_ = false;
  SpeakerWave wave_;
};

}  // namespace console
