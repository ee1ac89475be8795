// What the external DLL calls keep for the whole run: the libraries that @LOADDLL loaded
// and FREEDLL has not released yet, the last one loaded, and the number of the latest
// exchange file of a 16-bit call.
#pragma once
#include <cstdint>
#include <vector>

namespace kv {

struct ExternalCalls {
  std::vector<uintptr_t> kept;  // one entry per successful @LOADDLL, in load order
  uintptr_t lastLoaded = 0;
  uint32_t lastExchange = 0;
};

// The language's 32-bit integer for a library handle.
inline int32_t LibraryNumber(uintptr_t handle) { return static_cast<int32_t>(static_cast<uint32_t>(handle)); }

}  // namespace kv
