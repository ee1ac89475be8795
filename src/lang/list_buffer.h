// The list buffer: one process-wide list of texts, entries numbered from 0, at most
// 32,768 entries of at most 255 characters. It is filled and read by the list commands,
// the directory scans, the list dialogs, memo reading and writing, ODBC output and the
// font enumeration. Appending never clears it; clearing keeps the memory for reuse.
#pragma once
#include <string_view>
#include <vector>

#include "core/kstring.h"

namespace kv {

class ListBuffer {
 public:
  static constexpr int kMaxEntries = 32768;

  int count() const { return static_cast<int>(entries_.size()); }
  // The number of the last entry, -1 when the list is empty.
  int last() const { return count() - 1; }
  bool full() const { return count() >= kMaxEntries; }

  void clear() { entries_.clear(); }
  // Appends the text (cut at 255 characters); false, appending nothing, when full.
  bool append(std::string_view text);
  // Replaces entry i; false when there is no entry i.
  bool replace(int i, std::string_view text);
  // Entry i; the caller checks 0 <= i < count().
  const KString& at(int i) const { return entries_[static_cast<size_t>(i)]; }
  // Gives the memory back (the end of the run).
  void release() { std::vector<KString>().swap(entries_); }

 private:
  std::vector<KString> entries_;
};

}  // namespace kv
