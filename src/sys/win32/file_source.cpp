/*
 * Reads a file through one handle, which is null while the source is closed. position_ follows the
 * system's file pointer: read() advances it by the bytes received, and seek() sets it only after
 * the pointer has moved.
 */
#include <windows.h>

#include "sys/file.h"

namespace kv::sys {

bool FileSource::open(const std::string& path) {
  close();
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  position_ = 0;
  if (h == INVALID_HANDLE_VALUE) return false;
  handle_ = h;
  return true;
}

void FileSource::close() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

// A result of 0 stands for the end of the file, a failed read and a closed source alike.
size_t FileSource::read(void* into, size_t n) {
  DWORD got = 0;
  if (!handle_ || !::ReadFile(static_cast<HANDLE>(handle_), into, static_cast<DWORD>(n), &got, nullptr)) return 0;
  position_ += got;
  return got;
}

bool FileSource::seek(uint64_t position) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(position);
  if (!handle_ || !SetFilePointerEx(static_cast<HANDLE>(handle_), to, nullptr, FILE_BEGIN)) return false;
  position_ = position;
  return true;
}

}  // namespace kv::sys
