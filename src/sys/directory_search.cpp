/*
 * Checks an entry's attributes against the search mask: with mask 0x10, 0x11 passes but 0x12 fails
 * on its hidden bit.
 */
#include "sys/directory_search.h"

#include "sys/file_system.h"

namespace kv::sys {

bool DirectorySearch::admits(uint32_t attributes) const {
  const uint32_t optional = kAttrHidden | kAttrSystem | kAttrVolume | kAttrDirectory;
  return (attributes & optional & ~mask_) == 0;
}

}  // namespace kv::sys
