/*
 * Measures how many bytes from an address onward may be read or written, without touching them: it
 * queries the protection of one memory region after another until n bytes are covered or a region
 * does not qualify.
 */
#include <windows.h>

#include "sys/memory_access.h"

namespace kv::sys {

namespace {

constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                            PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
// Copy-on-write pages count as writable, because a write gives the process its own copy of the
// page.
constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

}  // namespace

// Region by region: each must be committed, without guard, and readable (writable).
size_t AccessibleLength(uintptr_t address, size_t n, bool write) {
  // Keeps address + n from wrapping past the top of the address space.
  if (n > UINTPTR_MAX - address) n = UINTPTR_MAX - address;
  size_t done = 0;
  while (done < n) {
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(reinterpret_cast<const void*>(address + done), &info, sizeof info) == 0) break;
    if (info.State != MEM_COMMIT || (info.Protect & (PAGE_GUARD | PAGE_NOACCESS)) ||
        !(info.Protect & (write ? kWritable : kReadable)))
      break;
    const uintptr_t regionEnd = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
    // The address may lie inside a region: for 0x11F00 with n = 0x300 and a region ending at
    // 0x12000, done becomes 0x100 and the next query starts at 0x12000.
    done = regionEnd - address >= n ? n : regionEnd - address;
  }
  return done;
}

}  // namespace kv::sys
