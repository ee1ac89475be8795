/*
 * Keeps the file position in position_ rather than relying on the system's file pointer: seek()
 * only records it, and read(), write() and truncate() move the pointer there before they act. Both
 * open() forms close the previous file first and leave handle_ at kNoHandle on failure, which the
 * operations then report as ERROR_INVALID_HANDLE. Apart from a successful open(), which clears it,
 * success leaves error_ alone, so it has meaning only after a failure.
 */
#include <windows.h>

#include "sys/random_file.h"

namespace kv::sys {

namespace {

HANDLE H(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

bool SetPosition(HANDLE h, uint64_t position) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(position);
  return SetFilePointerEx(h, to, nullptr, FILE_BEGIN) != 0;
}

DWORD Disposition(OpenMode mode) {
  return mode == OpenMode::Existing ? OPEN_EXISTING : mode == OpenMode::CreateNew ? CREATE_NEW : CREATE_ALWAYS;
}

}  // namespace

bool RandomFile::open(const std::string& path, OpenMode mode) {
  close();
  const DWORD disposition = Disposition(mode);
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  readOnly_ = false;
  // Only a denied access is tried again, for example on a file with the read-only attribute; a
  // missing file or a sharing conflict fails at once. GetLastError() has to be read before another
  // system call replaces it.
  if (h == INVALID_HANDLE_VALUE && mode == OpenMode::Existing && GetLastError() == ERROR_ACCESS_DENIED) {
    h = CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    readOnly_ = h != INVALID_HANDLE_VALUE;
  }
  position_ = 0;
  if (h == INVALID_HANDLE_VALUE) {
    // After a second attempt this is the error of that attempt, not the first denial.
    error_ = static_cast<int>(GetLastError());
    return false;
  }
  handle_ = reinterpret_cast<intptr_t>(h);
  error_ = 0;
  access_ = readOnly_ ? Access::Read : Access::ReadWrite;
  return true;
}

bool RandomFile::open(const char* path, OpenMode mode, Access access, Share share) {
  close();
  const DWORD rights = access == Access::Read    ? GENERIC_READ
                       : access == Access::Write ? GENERIC_WRITE
                                                 : GENERIC_READ | GENERIC_WRITE;
  // With 0 nobody else can open the file for reading or writing while this handle is open.
  const DWORD sharing = share == Share::None    ? 0
                        : share == Share::Read  ? FILE_SHARE_READ
                        : share == Share::Write ? FILE_SHARE_WRITE
                                                : FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE h = CreateFileA(path, rights, sharing, nullptr, Disposition(mode), FILE_ATTRIBUTE_NORMAL, nullptr);
  position_ = 0;
  if (h == INVALID_HANDLE_VALUE) {
    error_ = static_cast<int>(GetLastError());
    return false;
  }
  handle_ = reinterpret_cast<intptr_t>(h);
  error_ = 0;
  readOnly_ = access == Access::Read;
  access_ = access;
  return true;
}

void RandomFile::close() {
  if (handle_ != kNoHandle) CloseHandle(H(handle_));
  // Makes a repeated close(), such as the destructor's, do nothing. error_ is kept, so it can
  // still be read afterwards.
  handle_ = kNoHandle;
}

bool RandomFile::seek(uint64_t position) {
  if (handle_ == kNoHandle) {
    error_ = ERROR_INVALID_HANDLE;
    return false;
  }
  // The system takes offsets as signed 64-bit numbers, so a larger position would turn negative.
  // The file size is not checked: past the end, a read returns 0 bytes and a write extends the
  // file.
  if (position > static_cast<uint64_t>(INT64_MAX)) {
    error_ = ERROR_NEGATIVE_SEEK;
    return false;
  }
  position_ = position;
  return true;
}

int64_t RandomFile::read(void* into, size_t n) {
  if (handle_ == kNoHandle) {
    error_ = ERROR_INVALID_HANDLE;
    return -1;
  }
  // Needed on each call, because seek() does not touch the system's pointer and a transfer that
  // failed part way may have moved it while position_ stayed.
  if (!SetPosition(H(handle_), position_)) {
    error_ = static_cast<int>(GetLastError());
    return -1;
  }
  size_t done = 0;
  char* to = static_cast<char*>(into);
  while (done < n) {
    DWORD got = 0;
    // ReadFile takes a 32-bit count, so large requests go in pieces of at most 1 GiB: 2.5 GiB
    // takes rounds of 1, 1 and 0.5.
    DWORD want = static_cast<DWORD>(n - done > 0x40000000u ? 0x40000000u : n - done);
    if (!::ReadFile(H(handle_), to + done, want, &got, nullptr)) {
      // position_ stays where it was, though earlier rounds may already have filled part of the
      // buffer.
      error_ = static_cast<int>(GetLastError());
      return -1;
    }
    // A successful read of zero bytes marks the end of the file. Reading 20 bytes at position 90
    // of a 100-byte file gets 10, then 0; the result is 10 and position_ becomes 100.
    if (got == 0) break;
    done += got;
  }
  position_ += done;
  return static_cast<int64_t>(done);
}

int64_t RandomFile::write(const void* from, size_t n) {
  if (handle_ == kNoHandle) {
    error_ = ERROR_INVALID_HANDLE;
    return -1;
  }
  if (!SetPosition(H(handle_), position_)) {
    error_ = static_cast<int>(GetLastError());
    return -1;
  }
  size_t done = 0;
  const char* src = static_cast<const char*>(from);
  while (done < n) {
    DWORD put = 0;
    DWORD want = static_cast<DWORD>(n - done > 0x40000000u ? 0x40000000u : n - done);
    if (!::WriteFile(H(handle_), src + done, want, &put, nullptr)) {
      // Pieces from earlier rounds may already be in the file although the result is -1 and
      // position_ has not moved.
      error_ = static_cast<int>(GetLastError());
      return -1;
    }
    // Prevents an endless loop when a write succeeds without taking any bytes. The count is then
    // below n, so callers should compare it with n and not only with -1.
    if (put == 0) break;
    done += put;
  }
  position_ += done;
  return static_cast<int64_t>(done);
}

int64_t RandomFile::size() {
  if (handle_ == kNoHandle) {
    error_ = ERROR_INVALID_HANDLE;
    return -1;
  }
  LARGE_INTEGER size;
  // Does not move the file pointer, so this can be called between reads and writes.
  if (!GetFileSizeEx(H(handle_), &size)) {
    error_ = static_cast<int>(GetLastError());
    return -1;
  }
  return size.QuadPart;
}

bool RandomFile::truncate() {
  if (handle_ == kNoHandle) {
    error_ = ERROR_INVALID_HANDLE;
    return false;
  }
  // SetEndOfFile acts at the system's pointer, which must therefore be brought to position_ first.
  // When position_ lies beyond the end, the file grows to that length instead.
  if (!SetPosition(H(handle_), position_) || !SetEndOfFile(H(handle_))) {
    error_ = static_cast<int>(GetLastError());
    return false;
  }
  return true;
}

bool FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  // A directory gives false, and so does a path whose attributes cannot be read.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::string& path, int* error) {
  if (DeleteFileA(path.c_str())) return true;
  if (error) *error = static_cast<int>(GetLastError());
  return false;
}

bool RenameFile(const std::string& from, const std::string& to, bool replaceExisting, int* error) {
  // With flags 0 an existing target makes the call fail. Copying is not allowed in either case, so
  // moving a file to another volume fails as well.
  if (MoveFileExA(from.c_str(), to.c_str(), replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0)) return true;
  if (error) *error = static_cast<int>(GetLastError());
  return false;
}

}  // namespace kv::sys
