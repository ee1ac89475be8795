// Drives: their size and free space, and their current directories.
#pragma once
#include <cstdint>

#include "core/kstring.h"

namespace kv::sys {

struct DriveSpace {
  uint32_t sectorsPerCluster = 0;
  uint32_t bytesPerSector = 0;
  uint32_t freeClusters = 0;
  uint32_t totalClusters = 0;
};

// Drive 0 is the current drive, 1 is A:, 2 is B:, ... false when it cannot be queried.
// The native build knows only the current drive: the file system of the working directory.
bool QueryDriveSpace(int drive, DriveSpace& out);
// The current directory of a drive, for example C:\WORK; false when there is none.
bool DriveDirectory(int drive, KString& out);

}  // namespace kv::sys
