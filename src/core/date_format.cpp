/*
 * Writes a calendar date through a pattern. format_date gathers each run of one pattern letter, in
 * any case, and piece repeatedly consumes the longest meaningful prefix of that run, so "ddddd"
 * gives the full day name followed by the day number. Weekday and day of year are computed here
 * from the date alone. Day and month names come from strftime and are converted to the code page,
 * falling back to English. clock_text writes seconds of a day as hh:mm:ss.
 */
#include "core/date_format.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "base/code_page.h"

namespace tavrin {

namespace {

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int day_of_year(const CalendarDate& date) {
  static constexpr std::array<int, 12> kBefore = {0,   31,  59,  90,  120, 151,
                                                  181, 212, 243, 273, 304, 334};
  // Days before each month in a common year, plus one after February in a leap year: 1 March 2000
  // gives 59 + 1 + 1 = 61.
  return kBefore[date.month - 1] + date.day + (date.month > 2 && is_leap(date.year) ? 1 : 0);
}

// 0 for Sunday.
int weekday(const CalendarDate& date) {
  // Sakamoto's method.
  static constexpr std::array<int, 12> kOffsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  const int y = date.month < 3 ? date.year - 1 : date.year;
  // 1 January 2000 counts as 1999 since the month is before March: 1999 + 499 - 19 + 4 + 0 + 1 =
  // 2484, and 2484 % 7 = 6, a Saturday.
  return (y + y / 4 - y / 100 + y / 400 + kOffsets[date.month - 1] + date.day) % 7;
}

std::string two_digits(int value) {
  // Keeps the last two digits, padded: 2024 gives "24", 5 gives "05".
  std::string text = std::to_string(value % 100);
  return text.size() < 2 ? "0" + text : text;
}

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

enum class NameKind { Day, ShortDay, Month, ShortMonth };

// The system's name of the day or month, in the code page: strftime writes it
// in the locale's encoding, UTF-8 on most systems, which a line must never
// carry. A name the code page cannot hold is given in English.
std::string name(const CalendarDate& date, NameKind kind) {
  static constexpr const char* kConversions[] = {"%A", "%a", "%B", "%b"};
  std::tm tm{};
  tm.tm_year = date.year - 1900;
  tm.tm_mon = date.month - 1;
  tm.tm_mday = date.day;
  // Weekday and day of year are filled in by hand because %A and %a read tm_wday and no
  // normalizing call is made on tm.
  tm.tm_wday = weekday(date);
  tm.tm_yday = day_of_year(date) - 1;
  char buffer[64];
  const size_t n = std::strftime(buffer, sizeof buffer, kConversions[static_cast<int>(kind)], &tm);
  // strftime returns 0 when the name does not fit or is empty, which also falls back to English.
  if (n > 0) {
    if (std::optional<std::string> converted = utf8_to_cp1252_exactly(std::string(buffer, n))) {
      return *converted;
    }
  }
  const bool day = kind == NameKind::Day || kind == NameKind::ShortDay;
  const std::string_view english = day ? kDays[tm.tm_wday] : kMonths[tm.tm_mon];
  const bool short_form = kind == NameKind::ShortDay || kind == NameKind::ShortMonth;
  return std::string(short_form ? english.substr(0, 3) : english);
}

// The longest piece of a run of one pattern letter that has a meaning.
std::string piece(const CalendarDate& date, char letter, size_t& run) {
  switch (letter) {
    case 'd':
      // A run of 5 takes 4 here for the name, then the 1 left gives the unpadded day.
      if (run >= 4) return run -= 4, name(date, NameKind::Day);
      if (run == 3) return run -= 3, name(date, NameKind::ShortDay);
      if (run == 2) return run -= 2, two_digits(date.day);
      return run -= 1, std::to_string(date.day);
    case 'm':
      if (run >= 4) return run -= 4, name(date, NameKind::Month);
      if (run == 3) return run -= 3, name(date, NameKind::ShortMonth);
      if (run == 2) return run -= 2, two_digits(date.month);
      return run -= 1, std::to_string(date.month);
    case 'y':
      if (run >= 4) return run -= 4, std::to_string(date.year);
      if (run >= 2) return run -= 2, two_digits(date.year);
      // A lone y is the day of year, so "yyy" writes two year digits followed by the day of year.
      return run -= 1, std::to_string(day_of_year(date));
    case 'w': {
      if (run >= 2) {
        const CalendarDate new_year{date.year, 1, 1};
        // Shifting by the weekday of 1 January makes weeks begin on Sunday: 2 January 2000, a
        // Sunday, gives (1 + 6) / 7 + 1 = 2.
        return run -= 2, std::to_string((day_of_year(date) - 1 + weekday(new_year)) / 7 + 1);
      }
      return run -= 1, std::to_string(weekday(date) + 1);
    }
    case 'q':
      return run -= 1, std::to_string((date.month - 1) / 3 + 1);
    case 'h':
    case 'n':
    case 's':
      if (run >= 2) return run -= 2, "00";
      return run -= 1, "0";
    default:
      // Setting run to 0 ends the caller's loop for a letter with no meaning.
      return run = 0, std::string();
  }
}

bool is_pattern_letter(char c) {
  switch (c) {
    case 'd':
    case 'm':
    case 'y':
    case 'w':
    case 'q':
    case 'h':
    case 'n':
    case 's':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string format_date(const CalendarDate& date, const std::string& pattern) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
    if (!is_pattern_letter(letter)) {
      out += pattern[i++];  // "/" is the date separator, which is "/" here
      continue;
    }
    size_t run = 0;
    while (i + run < pattern.size() &&
           std::tolower(static_cast<unsigned char>(pattern[i + run])) == letter) {
      ++run;
    }
    i += run;
    while (run > 0) out += piece(date, letter, run);
  }
  return out;
}

std::string clock_text(double seconds_of_day) {
  // Whole seconds wrap at a day: 3725.9 gives 3725, written 01:02:05, and 86400 gives 00:00:00.
  const long total = static_cast<long>(std::floor(seconds_of_day)) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

}  // namespace tavrin
