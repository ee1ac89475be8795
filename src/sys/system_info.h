// What the system says about itself: its directories and its version word.
#pragma once
#include <cstdint>

#include "core/kstring.h"

namespace kv::sys {

// The Windows directory and the Windows system directory; empty where there is none.
void WindowsDirectory(KString& out);
void SystemDirectory(KString& out);
// The version word: major version in the low byte, minor version in the next, a build
// number in the high half.
uint32_t VersionWord();

}  // namespace kv::sys
