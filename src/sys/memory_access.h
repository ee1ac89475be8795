// Whether memory at an address given by a program may be read or written, so that a
// wrong address becomes an error message instead of a crash.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kv::sys {

// How many of the n bytes from `address` on are committed memory that may be read (or
// written, with `write`), counted from `address` up to the first that may not.
size_t AccessibleLength(uintptr_t address, size_t n, bool write);

}  // namespace kv::sys
