/*
 * Answers drive queries from the file system that holds the current directory; drive 0 is the one
 * number that can succeed.
 */
#include <sys/statvfs.h>
#include <unistd.h>

#include "sys/drives.h"

namespace kv::sys {

namespace {

// Larger counts stay at the limit instead of wrapping: 0x100000001 gives 0xFFFFFFFF, not 1.
uint32_t Clamp(uint64_t v) { return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(v); }

}  // namespace

bool QueryDriveSpace(int drive, DriveSpace& out) {
  struct statvfs s {};
  if (drive != 0 || statvfs(".", &s) != 0) return false;
  // statvfs counts blocks in units of f_frsize, so one such unit serves as sector and cluster
  // alike.
  out.sectorsPerCluster = 1;
  out.bytesPerSector = Clamp(s.f_frsize);
  out.freeClusters = Clamp(s.f_bavail);
  out.totalClusters = Clamp(s.f_blocks);
  return true;
}

bool DriveDirectory(int drive, KString& out) {
  char path[KString::kMax + 1];
  if (drive != 0 || getcwd(path, sizeof path) == nullptr) return false;
  out = KString(path);
  return true;
}

}  // namespace kv::sys
