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
    if (other.pending_.form == Form::Made) text_ = other.text_;
    pending_ = other.pending_;
    return *this;
  }

  const KString& get() const {
    if (pending_.form != Form::Made) make();
    return text_;
  }
  // The text to fill in place; a number's pending form is dropped.
  KString& forWrite() {
    pending_.form = Form::Made;
    return text_;
  }
  void assign(std::string_view s) {
    text_.assign(s);
    pending_.form = Form::Made;
  }

  // FormatInteger's text of the value.
  void setInteger(const PrintFormat& format, int32_t value) {
    pending_.form = Form::Integer;
    pending_.integer = value;
    pending_.numberWidth = format.numberWidth;
  }
  // FormatFloat's text of the value.
  void setFloat(const PrintFormat& format, double value) {
    pending_.form = Form::Float;
    pending_.real = value;
    pending_.decimals = format.decimals;
    pending_.numberWidth = format.numberWidth;
  }
  // FormatValueText's text of the value.
  void setValue(const PrintFormat& format, Type type, int32_t integer, double real) {
    pending_.form = Form::Value;
    pending_.type = type;
    pending_.integer = integer;
    pending_.real = real;
    pending_.decimals = format.decimals;
    pending_.numberWidth = format.numberWidth;
  }
  // FormatOperationText's text of the value.
  void setOperation(double value) {
    pending_.form = Form::Operation;
    pending_.real = value;
  }

 private:
  enum class Form : uint8_t { Made, Integer, Float, Value, Operation };
  void make() const;

  // The form and what it is made from, copied in one block.
  struct Pending {
    Form form = Form::Made;
    Type type = Type::None;
    int32_t integer = 0;
    int32_t decimals = 0;
    int32_t numberWidth = 0;
    double real = 0;
  };
  mutable KString text_;
  mutable Pending pending_;
};

}  // namespace kv
