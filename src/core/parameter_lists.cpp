#include "core/parameter_lists.h"

namespace kv {

void ParameterLists::reset(int lineCount) {
  lines_.assign(static_cast<size_t>(lineCount) + 1, Range{});
  names_.clear();
  filling_ = 0;
}

bool ParameterLists::find(int line, std::span<const ParameterName>& names) const {
  if (line < 0 || static_cast<size_t>(line) >= lines_.size()) return false;
  const Range& r = lines_[static_cast<size_t>(line)];
  if (r.count < 0) return false;
  names = std::span<const ParameterName>(names_.data() + r.first, static_cast<size_t>(r.count));
  return true;
}

void ParameterLists::begin() {
  names_.resize(static_cast<size_t>(filling_));
}

void ParameterLists::keep(int line) {
  if (line < 0 || static_cast<size_t>(line) >= lines_.size()) return;
  const int32_t count = static_cast<int32_t>(names_.size()) - filling_;
  lines_[static_cast<size_t>(line)] = {filling_, count};
  filling_ = static_cast<int32_t>(names_.size());
}

}  // namespace kv
