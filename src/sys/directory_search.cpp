#include "sys/directory_search.h"

#include "sys/file_system.h"

namespace kv::sys {

bool DirectorySearch::admits(uint32_t attributes) const {
  const uint32_t special = kAttrHidden | kAttrSystem | kAttrVolume | kAttrDirectory;
  return (attributes & special & ~mask_) == 0;
}

}  // namespace kv::sys
