// Literal operands: string literals with their escapes, decimal numbers, and the
// hexadecimal, octal and base-2 forms behind the prefixes $, & and %.
#pragma once
#include <cstdint>
#include <string_view>

#include "lang/results.h"

namespace kv {

struct Runtime;

// Translates the escapes of a string literal's text (without its quotes) into `out`, in
// this order: "\\" is set aside as a backslash; unless the mode is 9, "\n" becomes
// CR, "\a" 0x08, "\t" 0x09, "\z" 0x00 and "\." a backslash; the set-aside pairs become
// single backslashes. Every escape is translated once, left to right.
void TranslateEscapes(std::string_view raw, int mode, char* out, int* length);

// The string result becomes the translated text, type tag 1; the numeric results stay.
void SetStringLiteral(Runtime& rt, std::string_view raw, int mode);

// An operator's numeric result read back from its 20-decimal literal: type tag 4.
void SetOperationNumber(Runtime& rt, double value);

// A decimal number's value, as the registers take it: type tag 4 with ".", else 3; 1
// when the text is no number (then warning 214 follows).
struct DecimalLiteral {
  bool valid = false;
  double real = 0;
  int32_t integer = 0;
  Type type = Type::String;
};
DecimalLiteral ParseDecimalLiteral(std::string_view text);
void SetDecimalLiteral(Results& r, std::string_view text, const DecimalLiteral& d);

// A decimal number: type tag 4 with ".", else 3; the text stays as written. When the
// text is no number, warning 214 and type tag 1.
void ReadDecimalLiteral(Runtime& rt, std::string_view text);

// The literal after a prefix: "$" hexadecimal, "&" octal, "%" base 2 (with an optional
// "-" before the first digit). False when the text is none.
bool ReadPrefixLiteral(std::string_view text, int32_t* value);

}  // namespace kv
