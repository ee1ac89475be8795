/*
 * Runs from get() on a const object, which works because the text and the pending number are
 * mutable; the settings come from the stored number, not from the current format.
 */
#include "lang/result_text.h"

#include "lang/number_text.h"

namespace kv {

void ResultText::make() const {
  PrintFormat format;
  format.decimals = number_.decimals;
  format.numberWidth = number_.numberWidth;
  switch (number_.form) {
    case Form::Integer: FormatInteger(format, number_.integer, text_); break;
    case Form::Float: FormatFloat(format, number_.real, text_); break;
    case Form::Value: FormatValueText(format, number_.type, number_.integer, number_.real, text_); break;
    case Form::Operation: FormatOperationText(number_.real, text_); break;
    case Form::Made: break;
  }
  number_.form = Form::Made;
}

}  // namespace kv
