// Where a scroll-bar control moves for a scroll message's code.
#pragma once
#include <cstdint>

namespace kv {

// code: the low word of wParam; thumb: its high word; position p in the range min .. max.
int32_t ScrolledPosition(uint32_t code, int32_t thumb, int32_t p, int32_t min, int32_t max);

}  // namespace kv
