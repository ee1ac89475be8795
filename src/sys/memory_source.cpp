/*
 * Copies from a borrowed memory block, which must outlive the source; seeking past the end
 * succeeds, and reads there return 0.
 */
#include <cstring>

#include "sys/file.h"

namespace kv::sys {

size_t MemorySource::read(void* into, size_t n) {
  if (position_ >= size_) return 0;
  size_t left = size_ - static_cast<size_t>(position_);
  if (n > left) n = left;
  std::memcpy(into, data_ + position_, n);
  position_ += n;
  return n;
}

bool MemorySource::seek(uint64_t position) {
  position_ = position;
  return true;
}

}  // namespace kv::sys
