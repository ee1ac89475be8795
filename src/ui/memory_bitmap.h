// The memory bitmap of MCLS and MLOADBMP, in a device of its own.
#pragma once
#include "ui/win32_ui.h"

namespace kv {

// Makes the bitmap the memory bitmap (the old one and its device are deleted); a null
// bitmap leaves none. A STARTPAINT into the memory bitmap draws into the new one.
void ReplaceMemoryBitmap(Runtime& rt, HBITMAP bitmap);

inline HDC MemoryDevice(const Runtime& rt) { return As<HDC>(rt.bitmaps.memoryDevice); }

}  // namespace kv
