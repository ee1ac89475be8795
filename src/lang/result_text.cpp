#include "lang/result_text.h"

#include "lang/number_text.h"

namespace kv {

void ResultText::make() const {
  PrintFormat format;
  format.decimals = decimals_;
  format.numberWidth = numberWidth_;
  switch (form_) {
    case Form::Integer: FormatInteger(format, integer_, text_); break;
    case Form::Float: FormatFloat(format, real_, text_); break;
    case Form::Value: FormatValueText(format, type_, integer_, real_, text_); break;
    case Form::Operation: FormatOperationText(real_, text_); break;
    case Form::Made: break;
  }
  form_ = Form::Made;
}

}  // namespace kv
