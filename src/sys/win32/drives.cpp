/*
 * Reports the space on a drive and its current directory, with the drive given by number: 0 is the
 * current drive, 1 is A:, 3 is C:.
 */
#include <windows.h>

#include "sys/drives.h"

namespace kv::sys {

bool QueryDriveSpace(int drive, DriveSpace& out) {
  char root[] = "?:\\";
  root[0] = static_cast<char>('@' + drive);
  DWORD spc = 0, bps = 0, free = 0, total = 0;
  if (!GetDiskFreeSpaceA(drive == 0 ? nullptr : root, &spc, &bps, &free, &total)) return false;
  out = {spc, bps, free, total};
  return true;
}

bool DriveDirectory(int drive, KString& out) {
  char path[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(sizeof path, path);
  // Clearing bit 0x20 turns a lower-case letter into upper case: 'c' (0x63) becomes 'C' (0x43),
  // which is '@' + 3.
  const bool current = n > 1 && path[1] == ':' && (path[0] & ~0x20) == '@' + drive;
  if (drive != 0 && !current) {
    char name[] = "?:";  // a drive name alone stands for the drive's current directory
    name[0] = static_cast<char>('@' + drive);
    n = GetFullPathNameA(name, sizeof path, path, nullptr);
  }
  // For a path that does not fit, the system returns the size it needs, so a large n means failure
  // too.
  if (n == 0 || n >= sizeof path) return false;
  out = KString(std::string_view(path, n));
  return true;
}

}  // namespace kv::sys
