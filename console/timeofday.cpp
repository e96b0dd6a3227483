/*
 * Reads the real-time clock and breaks it into local hours, minutes, seconds and hundredths.
 */
#include "console/timeofday.h"

#include <ctime>

namespace console {

TimeOfDay LocalTimeOfDay() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm t;
  localtime_r(&ts.tv_sec, &t);
  return {t.tm_hour, t.tm_min, t.tm_sec,
          static_cast<int>(ts.tv_nsec / 10000000)};
}

}  // namespace console
