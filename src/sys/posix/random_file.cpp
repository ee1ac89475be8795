/*
 * Gives random access to files through POSIX descriptors and reports failures in Windows error
 * numbers. RandomFile keeps its own position_ and hands it to pread and pwrite, so seek makes no
 * system call and the descriptor's own offset plays no part. Both ways of opening set access_,
 * which read and write check before they touch the descriptor. The free functions test, remove and
 * rename files by path and share the read-only check.
 */
#include "sys/random_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sys/posix/error_numbers.h"
#include "sys/posix/native_path.h"

namespace kv::sys {

namespace {

int Fd(intptr_t handle) { return static_cast<int>(handle); }

// Windows opens no directory as a file; a descriptor that names one is closed again.
bool RefuseDirectory(int fd) {
  struct stat st;
  // When fstat fails the descriptor stays open and counts as no directory.
  if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  ::close(fd);
  return true;
}

// The read-only attribute of Windows is a file that nobody may write (file_system.h).
// Windows refuses writing to it even to administrators; so does this layer.
bool ReadOnlyFile(const char* path) {
  struct stat st;
  // A missing file is not read-only, so creating one can go ahead. Mode 0444 counts as read-only,
  // 0644 does not.
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

// Asks for read and write first; an existing file that refuses this is opened for reading only,
// and readOnly_ tells the caller so.
bool RandomFile::open(const std::string& path, OpenMode mode) {
  close();
  int flags = O_RDWR;
  if (mode == OpenMode::CreateAlways) flags |= O_CREAT | O_TRUNC;
  if (mode == OpenMode::CreateNew) flags |= O_CREAT | O_EXCL;
  int fd = ::open(path.c_str(), flags, 0666);
  readOnly_ = false;
  if (fd < 0 && mode == OpenMode::Existing && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    fd = ::open(path.c_str(), O_RDONLY);
    readOnly_ = fd >= 0;
  }
  position_ = 0;
  if (fd < 0) {
    // After a failed second attempt errno is that of the read-only open.
    error_ = WindowsError(errno);
    return false;
  }
  if (RefuseDirectory(fd)) {
    error_ = 5;
    return false;
  }
  handle_ = fd;
  error_ = 0;
  access_ = readOnly_ ? Access::Read : Access::ReadWrite;
  return true;
}

// The sharing mode has no effect here. Unlike the other open, this one never falls back to a
// lesser access.
bool RandomFile::open(const char* path, OpenMode mode, Access access, Share) {
  close();
  int flags = access == Access::Read ? O_RDONLY : access == Access::Write ? O_WRONLY : O_RDWR;
  if (mode == OpenMode::CreateAlways) flags |= O_CREAT | O_TRUNC;
  if (mode == OpenMode::CreateNew) flags |= O_CREAT | O_EXCL;
  const NativePath native(path);
  position_ = 0;
  // Must come before the open: a privileged user passes the permission bits, and O_TRUNC would
  // already have emptied the file.
  if (access != Access::Read && ReadOnlyFile(native.c_str())) {
    error_ = 5;
    return false;
  }
  int fd = ::open(native.c_str(), flags, 0666);
  if (fd < 0) {
    error_ = WindowsError(errno);
    return false;
  }
  // O_RDONLY opens a directory without an error, so the check has to follow the open.
  if (RefuseDirectory(fd)) {
    error_ = 5;
    return false;
  }
  handle_ = fd;
  error_ = 0;
  readOnly_ = access == Access::Read;
  access_ = access;
  return true;
}

// Resetting handle_ makes a second close do nothing, and open relies on that by closing first.
void RandomFile::close() {
  if (handle_ != kNoHandle) ::close(Fd(handle_));
  handle_ = kNoHandle;
}

bool RandomFile::seek(uint64_t position) {
  if (handle_ == kNoHandle) {
    error_ = 6;
    return false;
  }
  if (position > static_cast<uint64_t>(INT64_MAX)) {
    error_ = 131;  // negative seek
    return false;
  }
  // The position may lie past the end: a read there gives 0 bytes, and a write leaves a gap that
  // reads as zeros.
  position_ = position;
  return true;
}

// Gives the bytes read, fewer than n only at the end of the file, or -1 on failure. With 10 bytes
// in the file, position 6 and n = 8, the first pread gives 4 and the next 0, so the result is 4
// and position_ becomes 10.
int64_t RandomFile::read(void* into, size_t n) {
  if (handle_ == kNoHandle) {
    error_ = 6;
    return -1;
  }
  if (access_ == Access::Write) {
    error_ = 5;  // as Windows reports reading through a write-only handle
    return -1;
  }
  size_t done = 0;
  char* to = static_cast<char*>(into);
  while (done < n) {
    ssize_t got = ::pread(Fd(handle_), to + done, n - done, static_cast<off_t>(position_ + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      error_ = WindowsError(errno);
      // position_ does not move on an error, even when earlier rounds have filled part of the
      // buffer.
      return -1;
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  position_ += done;
  return static_cast<int64_t>(done);
}

int64_t RandomFile::write(const void* from, size_t n) {
  if (handle_ == kNoHandle) {
    error_ = 6;
    return -1;
  }
  if (access_ == Access::Read) {
    error_ = 5;  // as Windows reports writing through a read-only handle
    return -1;
  }
  size_t done = 0;
  const char* src = static_cast<const char*>(from);
  // pwrite may take fewer bytes than asked, so the rest is written from where it stopped. After an
  // error position_ is unchanged, though some bytes may already be in the file.
  while (done < n) {
    ssize_t put = ::pwrite(Fd(handle_), src + done, n - done, static_cast<off_t>(position_ + done));
    if (put < 0) {
      if (errno == EINTR) continue;
      error_ = WindowsError(errno);
      return -1;
    }
    done += static_cast<size_t>(put);
  }
  position_ += done;
  return static_cast<int64_t>(done);
}

int64_t RandomFile::size() {
  struct stat st;
  if (handle_ == kNoHandle) {
    error_ = 6;
    return -1;
  }
  if (fstat(Fd(handle_), &st) != 0) {
    error_ = WindowsError(errno);
    return -1;
  }
  return static_cast<int64_t>(st.st_size);
}

// Sets the file's length to position_: it cuts a longer file and extends a shorter one with zeros.
bool RandomFile::truncate() {
  if (handle_ == kNoHandle) {
    error_ = 6;
    return false;
  }
  if (ftruncate(Fd(handle_), static_cast<off_t>(position_)) != 0) {
    error_ = WindowsError(errno);
    return false;
  }
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(NativePath(path.c_str()).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool RemoveFile(const std::string& path, int* error) {
  const NativePath native(path.c_str());
  // unlink asks for write permission on the directory, not on the file, so a read-only file has to
  // be refused here.
  if (ReadOnlyFile(native.c_str())) {
    if (error) *error = 5;
    return false;
  }
  if (::unlink(native.c_str()) == 0) return true;
  if (error) *error = WindowsError(errno);
  return false;
}

bool RenameFile(const std::string& from, const std::string& to, bool replaceExisting, int* error) {
  // rename replaces an existing target file without asking, so the test comes first.
  if (!replaceExisting && FileExists(to)) {
    if (error) *error = 183;  // already exists
    return false;
  }
  if (std::rename(NativePath(from.c_str()).c_str(), NativePath(to.c_str()).c_str()) == 0) return true;
  if (error) *error = WindowsError(errno);
  return false;
}

}  // namespace kv::sys
