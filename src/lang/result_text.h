// The text register of the results. A string writes its text; a number writes only the
// form its text takes (the integer form, the fixed-point form, an operator result's
// literal) with its value and the DECIMALS and NUMBERWIDTH in force at that moment, and
// the text is made when it is first read: most numbers are never read as text, and a
// later DECIMALS does not change the text of a number written before it.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/kstring.h"
#include "lang/print_format.h"
#include "lang/value_type.h"

namespace kv {

class ResultText {
 public:
  ResultText() = default;
  // A number's text is made from its form when it is read, so only a made text is copied.
  ResultText(const ResultText& other) { *this = other; }
  ResultText& operator=(const ResultText& other) {
    if (other.number_.form == Form::Made) text_ = other.text_;
    number_ = other.number_;
    return *this;
  }

  const KString& get() const {
    if (number_.form != Form::Made) make();
    return text_;
  }
  // The text to fill in place; a number's pending form is dropped.
  KString& forWrite() {
    number_.form = Form::Made;
    return text_;
  }
  void assign(std::string_view s) {
    text_.assign(s);
    number_.form = Form::Made;
  }

  // FormatInteger's text of the value.
  void setInteger(const PrintFormat& format, int32_t value) {
    number_.form = Form::Integer;
    number_.integer = value;
    number_.numberWidth = format.numberWidth;
  }
  // FormatFloat's text of the value.
  void setFloat(const PrintFormat& format, double value) {
    number_.form = Form::Float;
    number_.real = value;
    number_.decimals = format.decimals;
    number_.numberWidth = format.numberWidth;
  }
  // FormatValueText's text of the value.
  void setValue(const PrintFormat& format, Type type, int32_t integer, double real) {
    number_.form = Form::Value;
    number_.type = type;
    number_.integer = integer;
    number_.real = real;
    number_.decimals = format.decimals;
    number_.numberWidth = format.numberWidth;
  }
  // FormatOperationText's text of the value.
  void setOperation(double value) {
    number_.form = Form::Operation;
    number_.real = value;
  }

 private:
  enum class Form : uint8_t { Made, Integer, Float, Value, Operation };
  void make() const;

  // What a number's text is made from, copied in one piece.
  struct Number {
    Form form = Form::Made;
    Type type = Type::None;
    int32_t integer = 0;
    int32_t decimals = 0;
    int32_t numberWidth = 0;
    double real = 0;
  };
  mutable KString text_;
  mutable Number number_;
};

}  // namespace kv
