/*
 * Adds or overwrites list entries; a full list or a number out of range changes nothing.
 */
#include "lang/list_buffer.h"

namespace kv {

bool ListBuffer::append(std::string_view text) {
  if (full()) return false;
  entries_.emplace_back(text);
  return true;
}

bool ListBuffer::replace(int i, std::string_view text) {
  if (i < 0 || i >= count()) return false;
  entries_[static_cast<size_t>(i)].assign(text);
  return true;
}

}  // namespace kv
