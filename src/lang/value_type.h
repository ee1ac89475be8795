// The type tag of a value in the result registers.
#pragma once
#include <cstdint>

namespace kv {

enum class Type : uint8_t { None = 0, String = 1, Integer = 2, Long = 3, Float = 4 };

}  // namespace kv
