// The native build runs on a system without a Windows directory: both directories are
// empty. The version word is made from the kernel release "major.minor.patch" in the
// classic layout, with the patch number as the build number in the high half.
#include <sys/utsname.h>

#include <cstdio>

#include "sys/system_info.h"

namespace kv::sys {

void WindowsDirectory(KString& out) { out.clear(); }
void SystemDirectory(KString& out) { out.clear(); }

uint32_t VersionWord() {
  struct utsname name {};
  unsigned major = 0, minor = 0, patch = 0;
  if (uname(&name) != 0 || std::sscanf(name.release, "%u.%u.%u", &major, &minor, &patch) < 1) return 0;
  return (major & 0xFF) | (minor & 0xFF) << 8 | (patch & 0x7FFF) << 16;
}

}  // namespace kv::sys
