/*
 * Wraps the system's directory, attribute and path calls. Calls that report an error number go
 * through Done(), and calls that yield text go through Take(), which leaves the output untouched
 * on failure.
 */
#include <windows.h>

#include "sys/file_system.h"

namespace kv::sys {

namespace {

// The system call runs as the argument, so GetLastError() still holds its code here. On success
// *error is left as it was.
bool Done(BOOL ok, int* error) {
  if (ok) return true;
  if (error) *error = static_cast<int>(GetLastError());
  return false;
}

// A result the system wrote into a buffer of `size` characters; false when it failed or
// did not fit.
bool Take(DWORD n, const char* buffer, DWORD size, KString& out) {
  // When the buffer is too small the system returns the size it needs, which is why n >= size is a
  // failure. A path of 256 to 259 characters fits a MAX_PATH buffer but not a KString, and is
  // refused rather than cut.
  if (n == 0 || n >= size || n > static_cast<DWORD>(KString::kMax)) return false;
  out.assign(buffer, n);
  return true;
}

}  // namespace

bool ChangeDirectory(const char* path, int* error) { return Done(SetCurrentDirectoryA(path), error); }
bool MakeDirectory(const char* path, int* error) { return Done(CreateDirectoryA(path, nullptr), error); }
bool RemoveEmptyDirectory(const char* path, int* error) { return Done(RemoveDirectoryA(path), error); }

bool CurrentDirectory(KString& out) {
  char path[MAX_PATH];
  return Take(GetCurrentDirectoryA(sizeof path, path), path, sizeof path, out);
}

KString JoinPath(const KString& directory, const KString& name) {
  KString out = directory;
  // "C:\" and "A.TXT" give "C:\A.TXT" without a second separator. An empty directory gets one too,
  // so the result "\A.TXT" starts at the root.
  if (out.empty() || (out[out.size() - 1] != '\\' && out[out.size() - 1] != '/')) out.append('\\');
  out.append(name.view());
  return out;
}

bool ReadAttributes(const char* path, uint32_t* attributes) {
  DWORD a = GetFileAttributesA(path);
  if (a == INVALID_FILE_ATTRIBUTES) return false;
  *attributes = a;
  return true;
}

bool WriteAttributes(const char* path, uint32_t attributes) { return SetFileAttributesA(path, attributes) != 0; }

bool LastWriteDate(const char* path, FileDate* date, int* error) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  FILETIME local;
  SYSTEMTIME t;
  // The chain stops at the first call that fails, so the error number belongs to that call. The
  // date is the local one, which near midnight can differ from the UTC date stored with the file.
  if (!Done(GetFileAttributesExA(path, GetFileExInfoStandard, &data) &&
                FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) && FileTimeToSystemTime(&local, &t),
            error))
    return false;
  *date = {t.wYear, t.wMonth, t.wDay};
  return true;
}

// Works on the text alone; the file need not exist.
bool FullPath(const char* name, KString& out) {
  char path[MAX_PATH];
  return *name != 0 && Take(GetFullPathNameA(name, sizeof path, path, nullptr), path, sizeof path, out);
}

// Unlike FullPath(), this needs an existing file, since the short name comes from the file system.
bool ShortPath(const char* name, KString& out) {
  char path[MAX_PATH];
  return Take(GetShortPathNameA(name, path, sizeof path), path, sizeof path, out);
}

}  // namespace kv::sys
