/*
 * Reads the system clock as milliseconds since the Unix epoch and formats such a count as UTC ISO
 * 8601 text to the millisecond.
 */
#include "wifi/horloge.h"

#include <chrono>
#include <cstdio>

namespace tandik {

std::int64_t maintenant_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string isoDepuisMs(std::int64_t ms) {
  using namespace std::chrono;
  const sys_time<milliseconds> instant{milliseconds(ms)};
  // Flooring to days keeps the time of day non-negative, even before 1970. For example, 90061001
  // ms is 1970-01-02, with 01:01:01.001 left over.
  const auto jour = floor<days>(instant);
  const year_month_day date{jour};
  const hh_mm_ss heure{instant - jour};
  char texte[40];
  std::snprintf(
      texte, sizeof texte, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
      static_cast<int>(heure.hours().count()), static_cast<int>(heure.minutes().count()),
      static_cast<int>(heure.seconds().count()), static_cast<int>(heure.subseconds().count()));
  return texte;
}

std::string maintenant_iso() { return isoDepuisMs(maintenant_ms()); }

}  // namespace tandik
