/*
 * Writes dates and times as text and cuts date text apart again. No state is kept between calls:
 * the caller obtains the short date's layout from the regional settings and hands it in. Of the
 * functions that write a date, only the short form tests it first and stays empty when it is
 * invalid. The conversion from compact text runs through that test, while the one to compact text
 * merely moves characters.
 */
#include "lang/dates.h"

#include <cstdio>
#include <string_view>

#include "lang/names.h"
#include "sys/regional.h"

namespace kv {

namespace {

constexpr int kWrongDtocLength = 202;
constexpr int kWrongCtodLength = 203;

constexpr const char* kMonthNames[12] = {"Januar", "Februar ", "M\xE4rz ", "April", "Mai", "Juni",
                                         "Juli", "August", "September", "Oktober", "November", "Dezember"};
constexpr const char* kWeekdayNames[7] = {"Sonntag", "Montag", "Dienstag", "Mittwoch",
                                          "Donnerstag", "Freitag", "Samstag"};

// 98 becomes 1998 and 0 becomes 1900, but 100 stays 100 and then fails the validity test.
int32_t FullYear(int32_t year) { return year < 100 ? year + 1900 : year; }

int DaysInMonth(int32_t year, int32_t month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table unchecked, so it must be 1 to 12.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Leap years from year 1 up to and including `year` (year >= 0).
int64_t LeapYearsUpTo(int64_t year) { return year / 4 - year / 100 + year / 400 - year / 4000; }

// value right-aligned in `width` characters, padded with zeros or blanks.
void AppendNumber(KString& out, int32_t value, int width, bool zeros = true) {
  // An int32_t needs at most 11 characters, so 16 suffice for the widths used here; a value longer
  // than the width is written in full.
  char text[16];
  const int n = std::snprintf(text, sizeof text, zeros ? "%0*d" : "%*d", width, static_cast<int>(value));
  out.append(text, static_cast<size_t>(n));
}

// Characters from..to (counted from 1) of s; shorter or empty where s ends earlier.
std::string_view Characters(const KString& s, int from, int to) {
  std::string_view v = s.view();
  // substr throws when its start lies beyond the end, but shortens a length that runs past it.
  if (from > static_cast<int>(v.size())) return {};
  return v.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}

// A text that is a decimal number (leading blanks and a sign allowed), 0 otherwise.
int32_t DecimalOrZero(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  if (i == s.size()) return 0;
  int32_t value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return 0;
    value = value * 10 + (s[i] - '0');  // at most four characters
  }
  return negative ? -value : value;
}

}  // namespace

ShortDateLayout BuildShortDateLayout(const KString& sDate, const KString& sShortDate) {
  ShortDateLayout layout;
  layout.separator = sDate.empty() ? 0 : sDate[0];
  const std::string_view pattern = sShortDate.view();
  int found = 0;
  for (size_t i = 0; i < pattern.size() && found < 3; ++i) {
    const char c = pattern[i];
    // Repeated letters and separators collapse: with ".", "dd.MM.yyyy" leaves d, M, y.
    if (found > 0 && (c == layout.order[found - 1] || c == layout.separator)) continue;
    layout.order[found++] = c;
  }
  // A pattern with fewer than three parts (such as "MM/yy") gets the missing ones of d, M
  // and y in that order, so that every short date still shows day, month and year.
  for (const char letter : {'d', 'M', 'y'}) {
    if (found == 3) break;
    bool used = false;
    for (int i = 0; i < found; ++i) used |= layout.order[i] == letter;
    // With "/" as separator, "MM/yy" ends up as M, y, d. Each letter already found rules out at
    // most one of the three, so all slots get filled.
    if (!used) layout.order[found++] = letter;
  }
  return layout;
}

ShortDateLayout CurrentShortDateLayout() {
  return BuildShortDateLayout(sys::IntlProfileString("sDate", "."), sys::IntlProfileString("sShortDate", "dd.MM.yyyy"));
}

bool IsLeapYear(int32_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) && year % 4000 != 0;
}

bool IsValidDate(Date d) {
  const int32_t year = FullYear(d.year);
  // The month range is tested before DaysInMonth is called, which relies on it.
  return d.day >= 1 && year >= 1600 && year <= 3999 && d.month >= 1 && d.month <= 12 &&
         d.day <= DaysInMonth(year, d.month);
}

int Weekday(Date d) {
  const int64_t year = FullYear(d.year);
  // Counts the days since 1 January 1600; the leap years up to 1599 are subtracted because the
  // formula starts at year 1. For 5 January 1998 this is 145270 + 484 - 387 + 4 = 145371, and (6 +
  // 145371) % 7 = 1, a Monday.
  int64_t days = 365 * (year - 1600) + LeapYearsUpTo(year - 1) - LeapYearsUpTo(1599);
  for (int m = 1; m < d.month; ++m) days += DaysInMonth(static_cast<int32_t>(year), m);
  days += d.day - 1;
  // Years before 1600 make the sum negative and % keeps that sign, hence the second step into
  // 0..6.
  return static_cast<int>(((6 + days) % 7 + 7) % 7);  // 1 January 1600 was a Saturday
}

// Out of range gives an empty string, not null, because LongDateText builds a string_view from the
// result.
const char* MonthName(int month) { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : ""; }
const char* WeekdayName(int weekday) { return weekday >= 0 && weekday <= 6 ? kWeekdayNames[weekday] : ""; }

// A year below 100 counts as 19xx for the validity test, and is written so as well.
KString ShortDateText(Date d, const ShortDateLayout& layout) {
  KString out;
  if (!IsValidDate(d)) return out;
  for (const char letter : layout.order) {
    if (letter == 'd') {
      AppendNumber(out, d.day, 2);
    } else if (letter == 'M') {
      AppendNumber(out, d.month, 2);
    } else if (letter == 'y') {
      AppendNumber(out, FullYear(d.year), 4);
    } else {
      continue;  // an order letter the date has no part for writes nothing
    }
    if (layout.separator) out.append(layout.separator);
  }
  // A separator follows each part, so "05.01.1998." loses its last character here.
  out.truncate(10);
  return out;
}

KString LongDateText(Date d) {
  KString out;
  AppendNumber(out, d.day, 1);
  out.append(". ").append(std::string_view(MonthName(d.month))).append(' ');
  // Unlike the short form, the year is written as given, padded with blanks: 98 takes two blanks
  // in front.
  AppendNumber(out, d.year, 4, false);
  return out;
}

KString WeekdayDateText(Date d) {
  KString out(WeekdayName(Weekday(d)));
  out.append(", der ").append(LongDateText(d).view());
  return out;
}

KString CompactDateText(Date d) {
  KString out;
  AppendNumber(out, d.year, 4);
  AppendNumber(out, d.month, 2);
  AppendNumber(out, d.day, 2);
  return out;
}

KString DateText(int32_t form, Date today, const ShortDateLayout& layout) {
  // Only the low four bits count: 17 acts as 1, and -1 as 15, the short date.
  switch (form & 15) {
    case 1: return LongDateText(today);
    case 2: return WeekdayDateText(today);
    case 3: return CompactDateText(today);
    case 4: {
      KString out;
      if (layout.separator) out.append(layout.separator);
      // The order letters have no terminating zero, so the length is passed along.
      return out.append(layout.order, 3);
    }
    default: return ShortDateText(today, layout);
  }
}

KString TimeText(int32_t form, const sys::LocalTime& now) {
  KString out;
  if ((form & 1) == 0) {
    AppendNumber(out, now.hour, 2);
    out.append(':');
    AppendNumber(out, now.minute, 2);
  } else {
    AppendNumber(out, now.second, 2);
    out.append('.');
    // The width is a minimum: 5 seconds and 7 milliseconds give "05.07", 123 milliseconds give
    // three digits.
    AppendNumber(out, now.millisecond, 2);
  }
  return out;
}

DateConversion CompactToShortDate(const KString& compact, const ShortDateLayout& layout) {
  DateConversion r;
  // A wrong length only sets the warning. Parts missing from a short text read as 0, which makes
  // the date invalid and the result empty; characters after the eighth are ignored.
  if (compact.size() != 8) r.warning = kWrongDtocLength;
  Date d;
  d.year = DecimalOrZero(Characters(compact, 1, 4));
  d.month = DecimalOrZero(Characters(compact, 5, 6));
  d.day = DecimalOrZero(Characters(compact, 7, 8));
  r.text = ShortDateText(d, layout);
  return r;
}

DateConversion ShortToCompactDate(const KString& text, const ShortDateLayout& layout) {
  DateConversion r;
  const KString s(Trim(text.view()));
  if (s.size() != 10) r.warning = kWrongCtodLength;
  const char* o = layout.order;
  if (o[0] == 'd' && o[1] == 'M' && o[2] == 'y') {
    // "05.01.1998" gives "1998", "01", "05"; the characters at positions 3 and 6 are skipped
    // whatever they are. Parts missing from a short text add nothing, so the result gets shorter.
    r.text.append(Characters(s, 7, 10)).append(Characters(s, 4, 5)).append(Characters(s, 1, 2));
  } else if (o[0] == 'M' && o[1] == 'd' && o[2] == 'y') {
    r.text.append(Characters(s, 7, 10)).append(Characters(s, 1, 2)).append(Characters(s, 4, 5));
  } else {
    // With the year in front the skipped positions are 5 and 8, as in "1998-01-05".
    r.text.append(Characters(s, 1, 4)).append(Characters(s, 6, 7)).append(Characters(s, 9, 10));
  }
  return r;
}

}  // namespace kv
