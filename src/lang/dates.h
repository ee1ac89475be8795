// Dates as text: the short date of the regional settings, the German long forms, the
// compact sortable form YYYYMMDD, and the conversions @DTOC$ and @CTOD$.
#pragma once
#include <cstdint>

#include "core/kstring.h"
#include "sys/local_time.h"

namespace kv {

// The separator and the three order letters of the short date. Only d, M and y are
// recognised when a date is written.
struct ShortDateLayout {
  char separator = '.';  // 0 when the setting is empty
  char order[3] = {'d', 'M', 'y'};
};

// The layout from the entries sDate and sShortDate of the "intl" profile section.
ShortDateLayout BuildShortDateLayout(const KString& sDate, const KString& sShortDate);
// The layout of the current regional settings (defaults "." and "dd.MM.yyyy").
ShortDateLayout CurrentShortDateLayout();

struct Date {
  int32_t year = 0, month = 0, day = 0;
};

// Years from 1600 to 3999 (below 100: 1900 added); leap years divisible by 4, except
// centuries not divisible by 400 and years divisible by 4000.
bool IsLeapYear(int32_t year);
bool IsValidDate(Date d);
// 0 for Sunday ... 6 for Saturday, in the Gregorian calendar.
int Weekday(Date d);

// The names as stored, "Februar " and "März " with a trailing blank.
const char* MonthName(int month);    // 1..12
const char* WeekdayName(int weekday);  // 0 (Sunday)..6

KString ShortDateText(Date d, const ShortDateLayout& layout);  // empty for an invalid date
KString LongDateText(Date d);                                  // 5. Januar 1998
KString WeekdayDateText(Date d);                               // Montag, der 5. Januar 1998
KString CompactDateText(Date d);                               // 19980105

// @DATE$: the form n AND 15 of the date: 0 short, 1 long, 2 with weekday, 3 compact,
// 4 the layout itself (.dMy), 5-15 as 0.
KString DateText(int32_t form, Date today, const ShortDateLayout& layout);
// @TIME$: n even HH:MM, n odd SS.mmm with at least two digits for the milliseconds.
KString TimeText(int32_t form, const sys::LocalTime& now);

// A conversion's text and the warning to report before going on (0 for none).
struct DateConversion {
  KString text;
  int warning = 0;
};

// @DTOC$: the compact text YYYYMMDD as short date (202 when it is not 8 characters long).
DateConversion CompactToShortDate(const KString& compact, const ShortDateLayout& layout);
// @CTOD$: the short date text as compact YYYYMMDD, cut out by the layout's order without a
// validity test (203 when the trimmed text is not 10 characters long).
DateConversion ShortToCompactDate(const KString& text, const ShortDateLayout& layout);

}  // namespace kv
