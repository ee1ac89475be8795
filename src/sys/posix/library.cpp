#include "sys/library.h"

#include <dlfcn.h>

#include "sys/posix/native_path.h"

namespace kv::sys {

uintptr_t LoadDynamicLibrary(const char* name) {
  return reinterpret_cast<uintptr_t>(dlopen(NativePath(name).c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* FindLibraryFunction(uintptr_t library, const char* name) {
  return dlsym(reinterpret_cast<void*>(library), name);
}

void FreeDynamicLibrary(uintptr_t library) { dlclose(reinterpret_cast<void*>(library)); }

// The C calling convention here: the caller removes the arguments, so passing all twelve
// is harmless to a function that declares fewer.
int32_t CallLibraryFunction(void* function, const uintptr_t (&a)[kMaxCallArguments]) {
  using Twelve = int32_t (*)(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t,
                             uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t);
  return reinterpret_cast<Twelve>(function)(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10],
                                            a[11]);
}

}  // namespace kv::sys
