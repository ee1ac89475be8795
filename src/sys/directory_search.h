// A search of one directory for entries whose names match a pattern: a name with the
// wildcards * and ?, optionally after a directory part. Entries come in the order the
// system gives them, "." and ".." among them.
#pragma once
#include <cstdint>

#include "core/kstring.h"

namespace kv::sys {

struct DirectoryEntry {
  KString name;
  uint32_t attributes = 0;  // kAttr... bits of file_system.h
};

class DirectorySearch {
 public:
  DirectorySearch() = default;
  ~DirectorySearch() { close(); }
  DirectorySearch(const DirectorySearch&) = delete;
  DirectorySearch& operator=(const DirectorySearch&) = delete;

  // Starts a new search (ending one in progress). The mask admits hidden, system, volume
  // and directory entries only when it holds their bit; other entries always. False when
  // nothing matches.
  bool first(const char* pattern, uint32_t mask, DirectoryEntry& entry);
  // The next matching entry; false (and the search ended) when there is none.
  bool next(DirectoryEntry& entry);
  void close();

 private:
  bool admits(uint32_t attributes) const;

  void* handle_ = nullptr;  // the system's search handle, null when none is open
  uint32_t mask_ = 0;
  KString directory_;       // POSIX: the directory part of the pattern
  KString namePattern_;     // POSIX: the name part
};

}  // namespace kv::sys
