// The real monotonic clock, for the code that runs on real time.
#pragma once

namespace console {

// Nanoseconds from a fixed point in the past; never goes back.
// Async-signal-safe.
long long MonotonicNs();

}  // namespace console
