// The handlers of the date and time functions (lang/dates). They read the computer's
// local time and, for the short date, the regional settings each time they are called.
#include "core/errors.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/conversions.h"
#include "lang/dates.h"
#include "lang/function_results.h"
#include "lang/functions.h"
#include "sys/local_time.h"

namespace kv {

namespace {

void TimeFunction(Runtime& rt) {
  const int32_t form = IntegerArgument(rt, ')');
  ReturnText(rt, TimeText(form, sys::CurrentLocalTime()).view());
}

void DateFunction(Runtime& rt) {
  const int32_t form = IntegerArgument(rt, ')');
  const sys::LocalTime now = sys::CurrentLocalTime();
  ReturnText(rt, DateText(form, {now.year, now.month, now.day}, CurrentShortDateLayout()).view());
}

// A text of the wrong length is reported as a warning; the conversion goes on.
void ReturnConversion(Runtime& rt, const DateConversion& converted) {
  if (converted.warning) Warning(rt, converted.warning);
  ReturnText(rt, converted.text.view());
}

void CompactToShortFunction(Runtime& rt) {
  const KString compact = TextArgument(rt, ')', kString);
  ReturnConversion(rt, CompactToShortDate(compact, CurrentShortDateLayout()));
}

// The compact date also as a number: its leading digits read as a decimal integer.
void ShortToCompactFunction(Runtime& rt) {
  const KString text = TextArgument(rt, ')', kString);
  const DateConversion converted = ShortToCompactDate(text, CurrentShortDateLayout());
  ReturnConversion(rt, converted);
  rt.result.integer = rt.result.integer2 = TextToInteger(converted.text.view()).value;
}

const FunctionEntry kDateFunctions[] = {
    {Code(Fn::kTIME_S), TimeFunction},
    {Code(Fn::kDATE_S), DateFunction},
    {Code(Fn::kDTOC_S), CompactToShortFunction},
    {Code(Fn::kCTOD_S), ShortToCompactFunction},
};

}  // namespace

void RegisterDateFunctions(FunctionTable& table) { table.add(kDateFunctions); }

}  // namespace kv
