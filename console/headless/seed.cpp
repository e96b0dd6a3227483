// The tests' hooks into the random generator.
#include "console/headless/headless.h"
#include "console/random_state.h"

namespace console {

void SetRandomSeed(uint32_t seed) { gRandomSeed = seed; }
uint32_t RandomSeed() { return gRandomSeed; }

}  // namespace console
