// @DISKFREE, @DISKSIZE and @GETDIR$: the drive is the first character of a text, A for
// drive 1, B for 2 and so on, @ (or an empty text) for the current drive.
#pragma once
#include <cstdint>

#include "core/kstring.h"
#include "lang/numeric_result.h"

namespace kv {

// Free or total bytes (type tag 3); -1 when the drive cannot be queried.
NumericResult DiskFree(const KString& drive);
NumericResult DiskSize(const KString& drive);
// The drive's current directory; empty when there is none.
KString DriveCurrentDirectory(const KString& drive);

}  // namespace kv
