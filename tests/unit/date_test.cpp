// Date ticks (100-ns units since 1 January of year 1) and the YYYY-MM-DD text form.
#include <chrono>
#include <gtest/gtest.h>

#include "platform/system/date.h"

namespace tp {
namespace {

// 24 h of 3600 s at 10,000,000 ticks each; one day already exceeds 32 bits, so every tick value
// here is 64-bit.
constexpr std::int64_t kTicksPerDay = 864'000'000'000;

// Independent oracle: the standard library's proleptic Gregorian calendar.
std::int64_t oracle_ticks(int y, int m, int d) {
  using namespace std::chrono;
  // The conversion to sys_days turns the calendar date into a serial day number, so month lengths
  // and leap years come from the library and not from Date.
  const sys_days day{year{y} / month{static_cast<unsigned>(m)} / d};
  const sys_days epoch{year{1} / January / 1};
  // Whole days since the epoch: 0001-01-01 gives 0 and 0001-01-02 gives 864,000,000,000.
  return (day - epoch).count() * kTicksPerDay;
}

TEST(DateTicks, FourthNovember2017) {
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((Date{2017, 11, 4}.ticks()), 636453504000000000);
  EXPECT_EQ(Date::from_ticks(636453504000000000), (Date{2017, 11, 4}));
}

TEST(DateTicks, EndsOfTheRange) {
  EXPECT_EQ((Date{1, 1, 1}.ticks()), 0);
  EXPECT_EQ(Date::from_ticks(0), (Date{1, 1, 1}));
  // The first tick of 9999-12-31 (DateTime.MaxValue.Date in .NET).
  EXPECT_EQ((Date{9999, 12, 31}.ticks()), 3155378112000000000);
  // One day less one tick after the value above: the last tick that is still in range, so this
  // result needs no clamping.
  EXPECT_EQ(Date::from_ticks(3155378975999999999), (Date{9999, 12, 31}));
  // Outside the range: clamped.
  EXPECT_EQ(Date::from_ticks(-1), (Date{1, 1, 1}));
  EXPECT_EQ(Date::from_ticks(INT64_MAX), (Date{9999, 12, 31}));
}

TEST(DateTicks, TimeOfDayIsDropped) {
  EXPECT_EQ(Date::from_ticks(636453504000000000 + kTicksPerDay - 1), (Date{2017, 11, 4}));
  EXPECT_EQ(Date::from_ticks(636453504000000000 + kTicksPerDay), (Date{2017, 11, 5}));
}

// A round trip alone would pass if both directions shared the same error; comparing the fields
// with the oracle rules that out.
TEST(DateTicks, RoundTripOverManyDatesMatchesTheStandardCalendar) {
  int checked = 0;
  // Every day from 1890 to 2110, then every 7th day of the whole range.
  for (std::int64_t t = oracle_ticks(1890, 1, 1); t <= oracle_ticks(2110, 12, 31); t += kTicksPerDay) {
    const Date d = Date::from_ticks(t);
    ASSERT_EQ(d.ticks(), t) << d.to_string();
    ASSERT_EQ(oracle_ticks(d.year, d.month, d.day), t) << d.to_string();
    ASSERT_EQ(Date::parse(d.to_string()), d);
    ++checked;
  }
  for (std::int64_t t = 0; t <= oracle_ticks(9999, 12, 31); t += 7 * kTicksPerDay) {
    const Date d = Date::from_ticks(t);
    ASSERT_EQ(d.ticks(), t) << d.to_string();
    ASSERT_EQ(oracle_ticks(d.year, d.month, d.day), t) << d.to_string();
    ++checked;
  }
  // Guards against loops that end early: the weekly pass alone makes 521,723 checks.
  EXPECT_GT(checked, 500000);
}

TEST(DateText, FormatsAndParses) {
  EXPECT_EQ((Date{2017, 11, 4}.to_string()), "2017-11-04");
  EXPECT_EQ((Date{1, 1, 1}.to_string()), "0001-01-01");
  EXPECT_EQ(Date::parse("2017-11-04"), (Date{2017, 11, 4}));
  // Leap days by each branch of the rule: 2016 divides by 4 and 2000 by 400, while 1900, rejected
  // below, divides by 100 only.
  EXPECT_EQ(Date::parse("2016-02-29"), (Date{2016, 2, 29}));
  EXPECT_EQ(Date::parse("2000-02-29"), (Date{2000, 2, 29}));
  EXPECT_EQ(Date::parse("9999-12-31"), (Date{9999, 12, 31}));
}

TEST(DateText, RejectsWhatIsNotARealDate) {
  // Several entries keep the ten-character length and both dashes, such as "+017-11-04", so only a
  // digit check can refuse them.
  for (const char* bad : {"", "2017-11-4", "2017-1-04", "17-11-04", "2017/11/04", "2017-11-04x", " 2017-11-04",
                          "0000-01-01", "2017-00-10", "2017-13-01", "2017-02-29", "1900-02-29", "2017-04-31",
                          "2017-11-00", "abcd-ef-gh", "+017-11-04", "2017-1a-04"})
    EXPECT_FALSE(Date::parse(bad).has_value()) << bad;
  EXPECT_FALSE((Date{2017, 2, 30}.valid()));
  EXPECT_FALSE((Date{10000, 1, 1}.valid()));
  EXPECT_TRUE((Date{2017, 11, 4}.valid()));
}

}  // namespace
}  // namespace tp
