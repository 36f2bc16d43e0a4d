// A calendar date with time of day zero, as the save file stores it, and its tick count
// (100-nanosecond units since 1 January of year 1, taken without time zone).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

struct Date {
  int year = 1;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31

  friend bool operator==(const Date&, const Date&) = default;

  // 4 November 2017 gives 636453504000000000.
  std::int64_t ticks() const;
  static Date from_ticks(std::int64_t ticks);

  // "YYYY-MM-DD"; parse returns nothing for anything that is not a real date.
  std::string to_string() const;
  static std::optional<Date> parse(std::string_view text);

  // A real calendar date in the years 1 to 9999 (the range of the tick count).
  bool valid() const { return parse(to_string()).has_value(); }
};

}  // namespace tp
