// The result registers shared by every evaluation.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/kstring.h"
#include "lang/print_format.h"
#include "lang/result_text.h"
#include "lang/value_type.h"

namespace kv {

struct Results {
  int32_t integer = 0;   // the value as an integer
  int32_t integer2 = 0;  // the second integer copy
  double real = 0;       // the value as a number
  Type type = Type::None;
  KString delimiter;     // the delimiter that ended the argument (a blank at the end of the line)
  bool endOfList = false;

  // Strings: the value; numbers: a text form, made when it is read.
  const KString& text() const { return text_.get(); }
  const ResultText& textRegister() const { return text_; }

  // A string's text.
  void setText(std::string_view s) { text_.assign(s); }
  void setText(const KString& s) { text_.assign(s.view()); }
  void setText(const char* s) { text_.assign(s); }
  void setText(const ResultText& t) { text_ = t; }
  // The text to fill in place (after clearing or assigning it): a number's form is dropped.
  KString& textForWrite() { return text_.forWrite(); }

  // A number's text form, with the settings of `format` in force now.
  void setIntegerText(const PrintFormat& format, int32_t value) { text_.setInteger(format, value); }
  void setFloatText(const PrintFormat& format, double value) { text_.setFloat(format, value); }
  // The form of FormatValueText: a float (tag 4) in fixed-point, every other tag its integer.
  void setValueText(const PrintFormat& format, Type type, int32_t integer, double real) {
    text_.setValue(format, type, integer, real);
  }
  // An operator result's literal text.
  void setOperationText(double value) { text_.setOperation(value); }

 private:
  ResultText text_;
};

}  // namespace kv
