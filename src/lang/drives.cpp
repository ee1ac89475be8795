#include "lang/drives.h"

#include "sys/drives.h"

namespace kv {

namespace {

// An empty text names no drive letter; it counts as the current drive like @. Characters
// outside A..Z give drive numbers the system does not know and so fail as unknown drives.
int DriveNumber(const KString& d) {
  if (d.empty()) return 0;
  uint8_t c = d.byte(0);
  if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 0x20);
  return c - '@';
}

// The product of cluster size, sector size and cluster count. Drives larger than 2 GB do
// not fit a 32-bit number; they report 2147483647, so that a program comparing the free
// space with what it needs still sees enough room instead of a cut-off or negative number.
NumericResult DriveBytes(const KString& drive, bool freeOnly) {
  sys::DriveSpace s;
  const int number = DriveNumber(drive);
  if (number < 0 || number > 26 || !sys::QueryDriveSpace(number, s)) return IntegerResult(-1, Type::Long);
  // In double precision the product is exact up to 2^53 and cannot overflow.
  const double bytes = static_cast<double>(s.sectorsPerCluster) * s.bytesPerSector *
                       (freeOnly ? s.freeClusters : s.totalClusters);
  return IntegerResult(bytes > 2147483647.0 ? 2147483647 : static_cast<int32_t>(bytes), Type::Long);
}

}  // namespace

NumericResult DiskFree(const KString& drive) { return DriveBytes(drive, true); }
NumericResult DiskSize(const KString& drive) { return DriveBytes(drive, false); }

KString DriveCurrentDirectory(const KString& drive) {
  KString out;
  const int number = DriveNumber(drive);
  if (number < 0 || number > 26 || !sys::DriveDirectory(number, out)) return {};
  return out;
}

}  // namespace kv
