// A list of texts for memo tests, with the list buffer's capacity rule.
#pragma once
#include <string>
#include <vector>

#include "db/memo.h"

namespace kv::test {

class VectorList final : public db::TextList {
 public:
  explicit VectorList(std::vector<std::string> entries = {}, size_t capacity = 32768)
      : entries(std::move(entries)), capacity_(capacity) {}
  void clear() override { entries.clear(); }
  bool append(std::string_view text) override {
    if (entries.size() >= capacity_) return false;
    entries.emplace_back(text.substr(0, 255));
    return true;
  }
  int count() const override { return static_cast<int>(entries.size()); }
  std::string_view at(int i) const override { return entries[static_cast<size_t>(i)]; }

  std::vector<std::string> entries;

 private:
  size_t capacity_;
};

}  // namespace kv::test
