#include "sys/directory_search.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include "sys/file_system.h"
#include "sys/posix/native_path.h"

namespace kv::sys {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Wildcards as Windows matches them, without regard to case: "*" any run of characters,
// "?" any one; "*.*" matches every name, and a final ".*" also matches a name without
// an extension. A mismatch after a "*" lets that "*" take one more character.
bool Matches(const char* p, const char* n) {
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*n) {
    if (*p == '*') {
      star = p++;
      resume = n;
    } else if (*p && (*p == '?' || Lower(*p) == Lower(*n))) {
      ++p;
      ++n;
    } else if (star) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == 0 || std::strcmp(p, ".*") == 0;
}

bool MatchesPattern(const KString& pattern, const char* name) {
  return pattern.view() == "*.*" || Matches(pattern.c_str(), name);
}

}  // namespace

bool DirectorySearch::first(const char* pattern, uint32_t mask, DirectoryEntry& entry) {
  close();
  NativePath native(pattern);
  const char* slash = std::strrchr(native.c_str(), '/');
  if (slash) {
    directory_.assign(native.c_str(), static_cast<size_t>(slash - native.c_str() + 1));
    namePattern_ = KString(slash + 1);
  } else {
    directory_ = KString("./");
    namePattern_ = KString(native.c_str());
  }
  mask_ = mask;
  handle_ = opendir(directory_.c_str());
  return next(entry);
}

bool DirectorySearch::next(DirectoryEntry& entry) {
  DIR* dir = static_cast<DIR*>(handle_);
  if (!dir) return false;
  while (dirent* d = readdir(dir)) {
    if (!MatchesPattern(namePattern_, d->d_name)) continue;
    KString path = directory_;
    path.append(d->d_name);
    uint32_t attributes = 0;
    if (!ReadAttributes(path.c_str(), &attributes) || !admits(attributes)) continue;
    entry.name = KString(d->d_name);
    entry.attributes = attributes;
    return true;
  }
  close();
  return false;
}

void DirectorySearch::close() {
  if (handle_) closedir(static_cast<DIR*>(handle_));
  handle_ = nullptr;
}

}  // namespace kv::sys
