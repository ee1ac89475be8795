// The result registers shared by every evaluation.
#pragma once
#include <cstdint>

#include "core/kstring.h"

namespace kv {

enum class Type : uint8_t { None = 0, String = 1, Integer = 2, Long = 3, Float = 4 };

struct Results {
  int32_t integer = 0;   // the value as an integer
  int32_t integer2 = 0;  // the second integer copy
  double real = 0;       // the value as a number
  KString text;          // strings: the value; numbers: a text form
  Type type = Type::None;
  KString delimiter;     // the delimiter that ended the argument (a blank at the end of the line)
  bool endOfList = false;
};

}  // namespace kv
