// The 16 parameter slots shared by procedure calls and user-defined functions: slot 0
// holds a procedure's result, slots 1-15 the arguments of the latest call.
#pragma once
#include <array>
#include <cstdint>

#include "core/kstring.h"
#include "lang/result_text.h"
#include "lang/results.h"

namespace kv {

constexpr int kParameterSlots = 16;

struct ParameterSlot {
  int32_t integer = 0;
  double real = 0;
  ResultText text;  // as the result registers keep it: a number's text is made when read
};

using ParameterSlots = std::array<ParameterSlot, kParameterSlots>;

struct Parameters {
  ParameterSlots slots;
  int32_t argumentCount = 0;  // arguments passed by the latest procedure call
};

// A slot receives the integer, float and string results of an evaluation.
inline void StoreResult(const Results& r, ParameterSlot& slot) {
  slot.integer = r.integer;
  slot.real = r.real;
  slot.text = r.textRegister();
}

}  // namespace kv
