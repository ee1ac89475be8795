/*
 * Tells whether two paths lead to the same file by comparing volume serial number and file index,
 * so different spellings and hard links compare equal. A path that cannot be opened gives false,
 * even when both texts are the same.
 */
#include <windows.h>

#include "sys/file_identity.h"

namespace kv::sys {

namespace {

// The volume and the file index of an existing file or directory.
bool Identity(const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
  // Asking for no access rights is enough to query the identity; without the backup-semantics flag
  // a directory could not be opened.
  HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = GetFileInformationByHandle(h, info) != 0;
  CloseHandle(h);
  return ok;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION ia, ib;
  if (!Identity(a, &ia) || !Identity(b, &ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

}  // namespace kv::sys
