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
    if (other.form_ == Form::Made) text_ = other.text_;
    form_ = other.form_;
    type_ = other.type_;
    integer_ = other.integer_;
    decimals_ = other.decimals_;
    numberWidth_ = other.numberWidth_;
    real_ = other.real_;
    return *this;
  }

  const KString& get() const {
    if (form_ != Form::Made) make();
    return text_;
  }
  // The text to fill in place; a number's pending form is dropped.
  KString& forWrite() {
    form_ = Form::Made;
    return text_;
  }
  void assign(std::string_view s) {
    text_.assign(s);
    form_ = Form::Made;
  }

  // FormatInteger's text of the value.
  void setInteger(const PrintFormat& format, int32_t value) {
    form_ = Form::Integer;
    integer_ = value;
    numberWidth_ = format.numberWidth;
  }
  // FormatFloat's text of the value.
  void setFloat(const PrintFormat& format, double value) {
    form_ = Form::Float;
    real_ = value;
    decimals_ = format.decimals;
    numberWidth_ = format.numberWidth;
  }
  // FormatValueText's text of the value.
  void setValue(const PrintFormat& format, Type type, int32_t integer, double real) {
    form_ = Form::Value;
    type_ = type;
    integer_ = integer;
    real_ = real;
    decimals_ = format.decimals;
    numberWidth_ = format.numberWidth;
  }
  // FormatOperationText's text of the value.
  void setOperation(double value) {
    form_ = Form::Operation;
    real_ = value;
  }

 private:
  enum class Form : uint8_t { Made, Integer, Float, Value, Operation };
  void make() const;

  mutable KString text_;
  mutable Form form_ = Form::Made;
  Type type_ = Type::None;
  int32_t integer_ = 0;
  int32_t decimals_ = 0;
  int32_t numberWidth_ = 0;
  double real_ = 0;
};

}  // namespace kv
