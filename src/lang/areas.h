// Finding the area variable an operand names and reaching the bytes of its block, for the
// area commands and functions and for the commands that move bytes between areas and
// files.
#pragma once
#include <cstdint>

#include "lang/variables.h"

namespace kv {

struct Runtime;

// Cuts the name off the argument text (up to the first `delimiter` at depth 0, or all of
// it for a blank), upper-cases it and finds the newest area variable of that name. Error
// 121 when the name does not end with "#", 215 (with the name) when there is none; null
// after an error.
AreaVariable* ReadAreaName(Runtime& rt, char delimiter);

// The n (at least 1) bytes of the area's block from `offset` on, or null after error 243 (no block) or
// 207 (a byte outside offsets 0 to the highest, or memory that cannot be read or written).
uint8_t* AreaBytes(Runtime& rt, const AreaVariable& area, int64_t offset, int64_t n, bool write);

// The n (at least 1) bytes at a 32-bit address, or null after error 207 when they are not all
// accessible.
uint8_t* AddressBytes(Runtime& rt, uint32_t address, uint32_t n, bool write);

}  // namespace kv
