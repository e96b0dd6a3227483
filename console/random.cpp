// Random numbers: the 32-bit LCG, seeded from the time of day.
#include "console/backend.h"
#include "console/console.h"
#include "console/random_state.h"

namespace console {

uint32_t gRandomSeed = 0;

int RandomBelow(int n) {
  gRandomSeed = gRandomSeed * 134775813u + 1u;
  // The high half of the 64-bit product lies in 0..n-1: state 0x80000000 with n = 6 gives 3, and n
  // = 0 gives 0.
  return static_cast<int>(
      (static_cast<uint64_t>(gRandomSeed) * static_cast<uint32_t>(n)) >> 32);
}

void SeedRandom() {
  TimeOfDay t = ConsoleBackend()->LocalTime();
  // At 12:34 this is 12 * 256 + 34 = 3106.
  uint32_t low = static_cast<uint32_t>(t.hours * 256 + t.minutes) & 0xffff;
  uint32_t high =
      static_cast<uint32_t>(t.seconds * 256 + t.hundredths) & 0xffff;
  gRandomSeed = (high << 16) | low;
}

}  // namespace console
