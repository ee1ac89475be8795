#include <windows.h>

#include <vector>

#include "sys/profile.h"

namespace kv::sys {

namespace {

HKEY Root(int root) {
  static const HKEY kRoots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                                HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};
  return kRoots[root];
}

// The characters of a string value up to its first zero byte (a value stored without
// its terminator holds none), at most 255.
void TakeString(const BYTE* data, DWORD size, KString& out) {
  DWORD n = 0;
  while (n < size && n < static_cast<DWORD>(KString::kMax) && data[n] != 0) ++n;
  out.assign(reinterpret_cast<const char*>(data), n);
}

bool IsString(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

}  // namespace

bool WriteIniEntry(const char* file, const char* section, const char* key, const char* value) {
  return WritePrivateProfileStringA(section, key, value, file) != 0;
}

void ReadIniEntry(const char* file, const char* section, const char* key, KString& out) {
  char text[KString::kMax + 1];
  DWORD n = GetPrivateProfileStringA(section, key, "", text, sizeof text, file);
  out.assign(text, n < sizeof text ? n : sizeof text - 1);
}

// The key is opened with write access only; the value is stored with its terminating
// zero, as readers of REG_SZ expect.
RegistryStatus WriteRegistryValue(int root, const char* path, const char* name, std::string_view value) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExA(Root(root), path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key,
                      &disposition) != ERROR_SUCCESS)
    return RegistryStatus::KeyFailed;
  char data[KString::kMax + 1];
  value.copy(data, KString::kMax);
  const DWORD n = value.size() < KString::kMax ? static_cast<DWORD>(value.size()) : KString::kMax;
  data[n] = 0;
  LONG set = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), n + 1);
  RegCloseKey(key);
  return set == ERROR_SUCCESS ? RegistryStatus::Ok : RegistryStatus::ValueFailed;
}

// Read access only. A value too long for 255 characters and the terminator is read
// whole into a larger buffer (kept for the next one) and gives its first 255.
RegistryStatus ReadRegistryValue(int root, const char* path, const char* name, KString& out) {
  out.clear();
  HKEY key = nullptr;
  if (RegOpenKeyExA(Root(root), path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return RegistryStatus::KeyFailed;
  BYTE data[KString::kMax + 1];
  DWORD type = 0, size = sizeof data;
  LONG got = RegQueryValueExA(key, name, nullptr, &type, data, &size);
  if (got == ERROR_SUCCESS && IsString(type)) {
    TakeString(data, size, out);
  } else if (got == ERROR_MORE_DATA && IsString(type)) {
    static std::vector<BYTE> large;
    for (int attempt = 0; got == ERROR_MORE_DATA && attempt < 3; ++attempt) {
      large.resize(size);
      got = RegQueryValueExA(key, name, nullptr, &type, large.data(), &size);
    }
    if (got == ERROR_SUCCESS && IsString(type)) TakeString(large.data(), size, out);
  }
  RegCloseKey(key);
  return got == ERROR_SUCCESS && IsString(type) ? RegistryStatus::Ok : RegistryStatus::ValueFailed;
}

}  // namespace kv::sys
