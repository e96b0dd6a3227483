// The state of the console's random generator, kept apart so that the
// tests' seed hooks can reach it without being part of the console.
#pragma once

#include <cstdint>

namespace console {

extern uint32_t gRandomSeed;

}  // namespace console
