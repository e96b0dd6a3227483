// The local time of day, for the backends that run on the real clock.
#pragma once

#include "console/backend.h"

namespace console {

TimeOfDay LocalTimeOfDay();

}  // namespace console
