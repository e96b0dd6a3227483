/*
 * Folds CLOCK_MONOTONIC into one count: 2 s and 5 ns give 2000000005.
 */
#include "console/monotonic.h"

#include <time.h>

namespace console {

long long MonotonicNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

}  // namespace console
