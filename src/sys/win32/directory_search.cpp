/*
 * Walks the directory entries that match a pattern, one per call, passing over those admits()
 * turns down. first() starts the search and goes on into next() when the first match is not
 * admitted. next() closes the search when it runs out, so further calls return false until first()
 * is called again.
 */
#include <windows.h>

#include "sys/directory_search.h"

namespace kv::sys {

namespace {

void Take(const WIN32_FIND_DATAA& found, DirectoryEntry& entry) {
  entry.name = KString(found.cFileName);
  entry.attributes = found.dwFileAttributes;
}

}  // namespace

bool DirectorySearch::first(const char* pattern, uint32_t mask, DirectoryEntry& entry) {
  close();
  mask_ = mask;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(pattern, &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  handle_ = h;
  if (admits(found.dwFileAttributes)) {
    Take(found, entry);
    return true;
  }
  return next(entry);
}

bool DirectorySearch::next(DirectoryEntry& entry) {
  if (!handle_) return false;
  WIN32_FIND_DATAA found;
  while (FindNextFileA(static_cast<HANDLE>(handle_), &found)) {
    if (!admits(found.dwFileAttributes)) continue;
    Take(found, entry);
    return true;
  }
  close();
  return false;
}

void DirectorySearch::close() {
  if (handle_) FindClose(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

}  // namespace kv::sys
