// The system's calendar and clock, in local time.
#pragma once

namespace kai::platform {

struct LocalTime {
  int year = 0;        // e.g. 2024
  int month = 0;       // 1..12
  int day = 0;         // day of the month, 1..31
  int weekday = 0;     // 0 Sunday .. 6 Saturday
  int hour = 0;        // 0..23
  int minute = 0;      // 0..59
  int second = 0;      // 0..59 (a leap second reads as 59)
  int hundredths = 0;  // 0..99
};

// The date and time now, as the local time zone gives them.
LocalTime local_time();

}  // namespace kai::platform
