/*
 * Reads a file through a stdio stream and keeps position_ in step with it. Opening closes any
 * earlier file first, and reads without an open file give 0 bytes.
 */
#include <cstdio>

#include "sys/file.h"

namespace kv::sys {

bool FileSource::open(const std::string& path) {
  close();
  handle_ = std::fopen(path.c_str(), "rb");
  position_ = 0;
  return handle_ != nullptr;
}

void FileSource::close() {
  if (handle_) std::fclose(static_cast<FILE*>(handle_));
  handle_ = nullptr;
}

size_t FileSource::read(void* into, size_t n) {
  if (!handle_) return 0;
  size_t got = std::fread(into, 1, n, static_cast<FILE*>(handle_));
  position_ += got;
  return got;
}

// A failed seek leaves position_ as it was.
bool FileSource::seek(uint64_t position) {
  if (!handle_ || fseeko(static_cast<FILE*>(handle_), static_cast<off_t>(position), SEEK_SET) != 0) return false;
  position_ = position;
  return true;
}

}  // namespace kv::sys
