// Fuzz inputs become files in a directory of this process: the engine reads files.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace kv::fuzz {

// Names the directory by process id, so that fuzz processes running side by side don't overwrite
// each other's files. It is made on the first call, and its closing slash lets PathOf append a
// bare name.
inline const std::string& Directory() {
  static const std::string dir = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / ("kv_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(p);
    return p.string() + "/";
  }();
  return dir;
}

inline std::string PathOf(const char* name) { return Directory() + name; }

inline void Write(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(PathOf(name).c_str(), "wb");
  if (!f) __builtin_trap();
  // Empty input still leaves an empty file, since "wb" has already created or truncated it.
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

inline void Write(const char* name, const std::string& text) {
  Write(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace kv::fuzz
