/*
 * Decides, from times the caller passes in, when a held key's strokes reach the console: one class
 * makes the repeats itself, the other thins out those that arrive.
 */
#include "console/typematic.h"

#include <utility>

#include "console/backend.h"

namespace console {

namespace typematic {

namespace {

void Push(const Stroke& s) {
  if (s.extended)
    ConsolePushExtended(s.code);
  else
    ConsolePushKey(s.code);
}

}  // namespace

void Repeater::Press(int key, std::vector<Stroke> strokes, long long nowUs) {
  key_ = key;
  strokes_ = std::move(strokes);
  nextUs_ = nowUs + kDelayUs;
}

void Repeater::Add(const Stroke& stroke) {
  if (key_ >= 0) strokes_.push_back(stroke);
}

void Repeater::Release(int key) {
  if (key == key_) ReleaseAll();
}

void Repeater::ReleaseAll() {
  key_ = -1;
  strokes_.clear();
  nextUs_ = -1;
}

int Repeater::Deliver(long long nowUs) {
  if (nextUs_ < 0 || nextUs_ > nowUs || strokes_.empty()) return 0;
  // Moves on before the unread check, so a repeat skipped there is dropped, not owed. Whole
  // periods keep the rhythm: due at 500000 and called at 700000, the next is 775229.
  nextUs_ += ((nowUs - nextUs_) / kPeriodUs + 1) * kPeriodUs;
  if (ConsoleKeysWaiting() > 0) return 0;
  for (const Stroke& s : strokes_) Push(s);
  return static_cast<int>(strokes_.size());
}

long long Repeater::NextUs() const { return strokes_.empty() ? -1 : nextUs_; }

bool Thinner::Pass(const Stroke& stroke, long long nowUs) {
  bool repeat = stroke == last_ && nowUs - lastSeenUs_ < kRepeatGapUs;
  // Noted even for a stroke held back: the gap runs between arrivals.
  last_ = stroke;
  lastSeenUs_ = nowUs;
  if (repeat && (nowUs - lastPassedUs_ < kPeriodUs || ConsoleKeysWaiting() > 0))
    return false;
  lastPassedUs_ = nowUs;
  return true;
}

}  // namespace typematic

}  // namespace console
