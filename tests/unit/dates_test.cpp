/*
 * Checks the date code without the evaluator: layouts built from a separator and a pattern,
 * validity, weekdays, and conversions between dates and their texts. kGerman and kAmerican are
 * built once by BuildShortDateLayout() and passed to the text functions, so those results do not
 * depend on the system's date settings.
 */
#include <gtest/gtest.h>

#include "lang/dates.h"

namespace kv {

namespace {

const ShortDateLayout kGerman = BuildShortDateLayout(".", "dd.MM.yyyy");
const ShortDateLayout kAmerican = BuildShortDateLayout("/", "M/d/yy");

std::string Order(const ShortDateLayout& l) { return std::string(l.order, 3); }

}  // namespace

TEST(Dates, LayoutFromTheIntlEntries) {
  struct Case {
    // Whatever is not the separator can become a part: with "/" the dots of "dd.MM.yy" count
    // themselves, so the order is d, '.', M and the year finds no place.
    const char *sDate, *sShortDate, *order;
    char separator;
  } cases[] = {
      {".", "dd.MM.yyyy", "dMy", '.'},
      {"/", "M/d/yy", "Mdy", '/'},
      {"-", "yyyy-MM-dd", "yMd", '-'},
      {".", "d.M.yyyy", "dMy", '.'},
      {"/", "dd.MM.yy", "d.M", '/'},   // the separator setting decides what is skipped
      {".", "d.M.d", "dMd", '.'},      // the third need only differ from the second
      {".", "MM.yy", "Myd", '.'},      // fewer parts: the missing letters follow
      {".", "", "dMy", '.'},
      {"", "ddMMyyyy", "dMy", 0},
  };
  for (const Case& c : cases) {
    ShortDateLayout l = BuildShortDateLayout(c.sDate, c.sShortDate);
    EXPECT_EQ(Order(l), c.order) << c.sShortDate;
    EXPECT_EQ(l.separator, c.separator) << c.sShortDate;
  }
  ShortDateLayout defaults = CurrentShortDateLayout();  // the native build has the defaults
  EXPECT_EQ(Order(defaults), "dMy");
  EXPECT_EQ(defaults.separator, '.');
}

TEST(Dates, ValidityAndLeapYears) {
  struct Case {
    // Years below 100 count from 1900: 98 is 1998, -1 is 1899, and 0 is 1900, which has no 29
    // February. Valid years run from 1600 to 3999.
    Date d;
    bool valid;
  } cases[] = {
      {{1998, 2, 28}, true},  {{1998, 2, 29}, false}, {{2000, 2, 29}, true},  {{1900, 2, 29}, false},
      {{1996, 2, 29}, true},  {{1600, 1, 1}, true},   {{1599, 12, 31}, false}, {{3999, 12, 31}, true},
      {{4000, 1, 1}, false},  {{98, 1, 5}, true},     {{0, 2, 29}, false},    {{1998, 0, 1}, false},
      {{1998, 13, 1}, false}, {{1998, 4, 31}, false}, {{1998, 1, 0}, false},  {{-1, 1, 1}, true},  // 1899
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidDate(c.d), c.valid) << c.d.year << "-" << c.d.month << "-" << c.d.day;
  // The usual 400-year rule would make 4000 and 8000 leap years; here multiples of 4000 are not.
  EXPECT_FALSE(IsLeapYear(4000));
  EXPECT_FALSE(IsLeapYear(8000));
  EXPECT_TRUE(IsLeapYear(2400));
  EXPECT_FALSE(IsLeapYear(2100));
}

TEST(Dates, WeekdaysOfTheGregorianCalendar) {
  // Weekdays count from 0 for Sunday, as in WeekdayName().
  EXPECT_EQ(Weekday({1600, 1, 1}), 6);  // Saturday
  EXPECT_EQ(Weekday({1998, 1, 5}), 1);  // Monday
  EXPECT_EQ(Weekday({2000, 2, 29}), 2);
  EXPECT_EQ(Weekday({2000, 3, 1}), 3);
  EXPECT_EQ(Weekday({2024, 12, 25}), 3);
  EXPECT_EQ(Weekday({3999, 12, 31}), 5);
}

TEST(Dates, TextForms) {
  const Date jan5{1998, 1, 5};
  EXPECT_EQ(ShortDateText(jan5, kGerman).str(), "05.01.1998");
  EXPECT_EQ(ShortDateText(jan5, kAmerican).str(), "01/05/1998");
  EXPECT_EQ(ShortDateText({98, 1, 5}, kGerman).str(), "05.01.1998");
  EXPECT_EQ(ShortDateText({1998, 2, 30}, kGerman).str(), "");
  EXPECT_EQ(ShortDateText(jan5, BuildShortDateLayout("", "ddMMyyyy")).str(), "05011998");
  // The '.' in the order adds neither text nor a separator, so the two separators follow the day
  // and the month. No year appears because the order has no 'y'.
  EXPECT_EQ(ShortDateText(jan5, BuildShortDateLayout("/", "dd.MM.yy")).str(), "05/01/");  // '.' has no part
  EXPECT_EQ(LongDateText(jan5).str(), "5. Januar 1998");
  // The month name carries a blank of its own, so two blanks stand before the year; March does the
  // same.
  EXPECT_EQ(LongDateText({1998, 2, 14}).str(), "14. Februar  1998");
  EXPECT_EQ(LongDateText({1998, 3, 1}).str(), "1. M\xE4rz  1998");
  EXPECT_EQ(WeekdayDateText(jan5).str(), "Montag, der 5. Januar 1998");
  EXPECT_EQ(CompactDateText(jan5).str(), "19980105");
  EXPECT_EQ(DateText(0, jan5, kGerman).str(), "05.01.1998");
  EXPECT_EQ(DateText(17, jan5, kGerman).str(), "5. Januar 1998");
  EXPECT_EQ(DateText(2, jan5, kGerman).str(), "Montag, der 5. Januar 1998");
  EXPECT_EQ(DateText(3, jan5, kGerman).str(), "19980105");
  EXPECT_EQ(DateText(4, jan5, kGerman).str(), ".dMy");
  EXPECT_EQ(DateText(4, jan5, kAmerican).str(), "/Mdy");
  // 9 has no form of its own and falls back to form 0, as does -1, whose low four bits are 15.
  EXPECT_EQ(DateText(9, jan5, kGerman).str(), "05.01.1998");
  EXPECT_EQ(DateText(-1, jan5, kGerman).str(), "05.01.1998");
  for (int m = 1; m <= 12; ++m) EXPECT_NE(MonthName(m)[0], 0);
  EXPECT_STREQ(WeekdayName(0), "Sonntag");
  EXPECT_STREQ(WeekdayName(6), "Samstag");
}

TEST(Dates, TimeText) {
  sys::LocalTime t;
  t.hour = 9;
  t.minute = 5;
  t.second = 7;
  t.millisecond = 5;
  EXPECT_EQ(TimeText(0, t).str(), "09:05");
  EXPECT_EQ(TimeText(-2, t).str(), "09:05");
  // Milliseconds get at least two digits, so 5 becomes "05" and 123 stays whole: "07.05" means 7
  // seconds and 5 milliseconds.
  EXPECT_EQ(TimeText(1, t).str(), "07.05");
  t.millisecond = 123;
  EXPECT_EQ(TimeText(1, t).str(), "07.123");
  EXPECT_EQ(TimeText(-1, t).str(), "07.123");
}

TEST(Dates, CompactToShortDate) {
  // A length other than 8 gives warning 202, but the text is still converted. An impossible date
  // of the right length gives an empty text and no warning.
  struct Case {
    const char* compact;
    const ShortDateLayout& layout;
    const char* text;
    int warning;
  } cases[] = {
      {"19980105", kGerman, "05.01.1998", 0},
      {"19980105", kAmerican, "01/05/1998", 0},
      {"19980230", kGerman, "", 0},
      {"20000229", kGerman, "29.02.2000", 0},
      {"19000229", kGerman, "", 0},
      {"1998015", kGerman, "05.01.1998", 202},   // 7 characters: the day is character 7 alone
      {"199801051", kGerman, "05.01.1998", 202},
      {"", kGerman, "", 202},
      {"1998xx05", kGerman, "", 0},              // month 0
      {"00980105", kGerman, "05.01.1998", 0},
  };
  for (const Case& c : cases) {
    DateConversion r = CompactToShortDate(c.compact, c.layout);
    EXPECT_EQ(r.text.str(), c.text) << c.compact;
    EXPECT_EQ(r.warning, c.warning) << c.compact;
  }
}

TEST(Dates, ShortToCompactDate) {
  // Parts are cut out by position after blanks and line ends around the text are dropped. With the
  // German layout "5.1.1998" yields the year "98" from position 6, the month ".1" from 3 and the
  // day "5." from 0, joined as "98.15.".
  struct Case {
    const char* text;
    // May bind to a layout built inside the list below: initialising the aggregate with braces
    // extends that temporary's life to the life of the array. A constructor in Case would end this
    // and leave the reference dangling.
    const ShortDateLayout& layout;
    const char* compact;
    int warning;
  } cases[] = {
      {"05.01.1998", kGerman, "19980105", 0},
      {"  05.01.1998\r\n", kGerman, "19980105", 0},
      {"01/05/1998", kAmerican, "19980105", 0},
      {"1998-01-05", BuildShortDateLayout("-", "yyyy-MM-dd"), "19980105", 0},
      {"31.02.1998", kGerman, "19980231", 0},  // no validity test
      {"5.1.1998", kGerman, "98.15.", 203},
      {"", kGerman, "", 203},
  };
  for (const Case& c : cases) {
    DateConversion r = ShortToCompactDate(c.text, c.layout);
    EXPECT_EQ(r.text.str(), c.compact) << c.text;
    EXPECT_EQ(r.warning, c.warning) << c.text;
  }
}

}  // namespace kv
