// Directories, file attributes, file dates and path names. Paths are texts of at most 255
// characters as programs give them; failures leave an error number in Windows numbering
// in *error when it is given (see random_file.h).
#pragma once
#include <cstdint>

#include "core/kstring.h"

namespace kv::sys {

// File attribute bits as Windows numbers them.
constexpr uint32_t kAttrReadOnly = 0x01;
constexpr uint32_t kAttrHidden = 0x02;
constexpr uint32_t kAttrSystem = 0x04;
constexpr uint32_t kAttrVolume = 0x08;
constexpr uint32_t kAttrDirectory = 0x10;
constexpr uint32_t kAttrArchive = 0x20;

bool ChangeDirectory(const char* path, int* error = nullptr);
bool MakeDirectory(const char* path, int* error = nullptr);
bool RemoveEmptyDirectory(const char* path, int* error = nullptr);
// The process's current directory; false when it cannot be read or is longer than 255.
bool CurrentDirectory(KString& out);
// The directory and a name in it, joined by one separator.
KString JoinPath(const KString& directory, const KString& name);

bool ReadAttributes(const char* path, uint32_t* attributes);
bool WriteAttributes(const char* path, uint32_t attributes);

struct FileDate {
  int year = 0, month = 0, day = 0;
};
// The local date of the file's last write.
bool LastWriteDate(const char* path, FileDate* date, int* error = nullptr);

// The absolute form of a name (nothing needs to exist); false when it has none.
bool FullPath(const char* name, KString& out);
// The short (8.3) form of the name of an existing file or directory.
bool ShortPath(const char* name, KString& out);

}  // namespace kv::sys
