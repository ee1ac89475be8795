// The 16 parameter slots shared by procedure calls and user functions: slot 0 holds a
// procedure's result, slots 1-15 the arguments of the latest call.
#pragma once
#include <array>
#include <cstdint>

#include "core/kstring.h"

namespace kv {

struct ParameterSlot {
  int32_t integer = 0;
  double real = 0;
  KString text;
};

constexpr int kParameterSlots = 16;
using ParameterSlots = std::array<ParameterSlot, kParameterSlots>;

}  // namespace kv
