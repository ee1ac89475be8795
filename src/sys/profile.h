// Named settings: entries of INI files and string values of the registry. kelvrun.exe
// uses the system's profile and registry calls; the native build keeps both in INI files
// of its own with the same addressing (file, section, key; root, key path, value name).
#pragma once
#include <string_view>

#include "core/kstring.h"

namespace kv::sys {

// Writes [section] key = value into the INI file, creating file, section or key; false
// when the system reports failure.
bool WriteIniEntry(const char* file, const char* section, const char* key, const char* value);
// The entry's text, at most 255 characters; empty when there is none.
void ReadIniEntry(const char* file, const char* section, const char* key, KString& out);

enum class RegistryStatus {
  Ok,
  KeyFailed,    // the key path could not be created (writing) or opened (reading)
  ValueFailed,  // the value could not be set, or is missing or no string (reading)
};

// ROOT is 0-6 (classes root, current user, local machine, users, performance data,
// current config, dyn data). Missing keys are created.
RegistryStatus WriteRegistryValue(int root, const char* path, const char* name, std::string_view value);
// A value longer than 255 characters gives its first 255.
RegistryStatus ReadRegistryValue(int root, const char* path, const char* name, KString& out);

}  // namespace kv::sys
