#include "lang/result_text.h"

#include "lang/number_text.h"

namespace kv {

void ResultText::make() const {
  const Pending& p = pending_;
  PrintFormat format;
  format.decimals = p.decimals;
  format.numberWidth = p.numberWidth;
  switch (p.form) {
    case Form::Integer: FormatInteger(format, p.integer, text_); break;
    case Form::Float: FormatFloat(format, p.real, text_); break;
    case Form::Value: FormatValueText(format, p.type, p.integer, p.real, text_); break;
    case Form::Operation: FormatOperationText(p.real, text_); break;
    case Form::Made: break;
  }
  pending_.form = Form::Made;
}

}  // namespace kv
