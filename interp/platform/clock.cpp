// The local clock from the system's real-time clock.
#include "interp/platform/clock.h"

#include <time.h>

namespace kai::platform {

LocalTime local_time() {
  struct timespec now = {};
  // One reading supplies both the seconds and the hundredths, so the two cannot straddle a change
  // of second.
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm t = {};
  time_t secs = now.tv_sec;
  localtime_r(&secs, &t);
  LocalTime lt;
  lt.year = t.tm_year + 1900;
  lt.month = t.tm_mon + 1;
  lt.day = t.tm_mday;
  lt.weekday = t.tm_wday;
  lt.hour = t.tm_hour;
  lt.minute = t.tm_min;
  lt.second = t.tm_sec > 59 ? 59 : t.tm_sec;
  // A hundredth is 10,000,000 ns, so 999,999,999 ns truncates to 99, never 100.
  lt.hundredths = static_cast<int>(now.tv_nsec / 10000000);
  return lt;
}

}  // namespace kai::platform
