#include "sys/file_system.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include "sys/posix/error_numbers.h"
#include "sys/posix/native_path.h"

namespace kv::sys {

namespace {

bool Done(int result, int* error) {
  if (result == 0) return true;
  if (error) *error = WindowsError(errno);
  return false;
}

// "." and ".." are no hidden entries; other names that start with a dot are.
bool HiddenName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  return name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

}  // namespace

bool ChangeDirectory(const char* path, int* error) { return Done(::chdir(NativePath(path).c_str()), error); }
// Windows reports an existing directory as 183 ("already exists"), not as 80.
bool MakeDirectory(const char* path, int* error) {
  if (::mkdir(NativePath(path).c_str(), 0777) == 0) return true;
  if (error) *error = errno == EEXIST ? 183 : WindowsError(errno);
  return false;
}
bool RemoveEmptyDirectory(const char* path, int* error) { return Done(::rmdir(NativePath(path).c_str()), error); }

bool CurrentDirectory(KString& out) {
  char path[KString::kMax + 1];
  if (getcwd(path, sizeof path) == nullptr) return false;
  out = KString(path);
  return true;
}

KString JoinPath(const KString& directory, const KString& name) {
  KString out = directory;
  if (out.empty() || out[out.size() - 1] != '/') out.append('/');
  out.append(name.view());
  return out;
}

// Directories carry the directory bit, files the archive bit; a file or directory that
// nobody may write is read-only.
bool ReadAttributes(const char* path, uint32_t* attributes) {
  NativePath native(path);
  struct stat st;
  if (::stat(native.c_str(), &st) != 0) return false;
  uint32_t a = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= kAttrReadOnly;
  if (HiddenName(native.c_str())) a |= kAttrHidden;
  *attributes = a;
  return true;
}

// Only the read-only bit has a POSIX counterpart: the write permissions.
bool WriteAttributes(const char* path, uint32_t attributes) {
  NativePath native(path);
  struct stat st;
  if (::stat(native.c_str(), &st) != 0) return false;
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & kAttrReadOnly) ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
  return ::chmod(native.c_str(), mode) == 0;
}

bool LastWriteDate(const char* path, FileDate* date, int* error) {
  struct stat st;
  if (!Done(::stat(NativePath(path).c_str(), &st), error)) return false;
  tm t{};
  if (localtime_r(&st.st_mtime, &t) == nullptr) return false;
  *date = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
  return true;
}

// The current directory joined with a relative name, then "." and ".." resolved by the
// text alone.
bool FullPath(const char* name, KString& out) {
  NativePath native(name);
  const char* p = native.c_str();
  if (*p == 0) return false;
  char joined[2 * KString::kMax + 2] = "";
  if (*p != '/') {
    if (getcwd(joined, KString::kMax + 1) == nullptr) return false;
    std::strcat(joined, "/");
  }
  std::strcat(joined, p);
  // Components are copied one by one; ".." takes the last copied one back.
  char result[sizeof joined];
  size_t n = 0;
  for (const char* c = joined; *c;) {
    while (*c == '/') ++c;
    const char* end = c;
    while (*end && *end != '/') ++end;
    size_t length = static_cast<size_t>(end - c);
    if (length == 2 && c[0] == '.' && c[1] == '.') {
      while (n > 0 && result[n - 1] != '/') --n;
      if (n > 0) --n;
    } else if (length > 0 && !(length == 1 && c[0] == '.')) {
      result[n++] = '/';
      std::memcpy(result + n, c, length);
      n += length;
    }
    c = end;
  }
  if (n == 0) result[n++] = '/';
  if (n > static_cast<size_t>(KString::kMax)) return false;
  out.assign(result, n);
  return true;
}

// POSIX names have no short form: an existing name is its own.
bool ShortPath(const char* name, KString& out) {
  struct stat st;
  if (*name == 0 || ::stat(NativePath(name).c_str(), &st) != 0) return false;
  out = KString(name);
  return true;
}

}  // namespace kv::sys
