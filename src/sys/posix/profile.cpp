// The settings of the native build: INI files read and written as the system's profile
// calls do it, and the registry kept as INI files of its own, one per root, in
// $XDG_CONFIG_HOME/kelvrun (else ~/.config/kelvrun): the key path is the section and the
// value name the key. A stored value is quoted and keeps line breaks and backslashes as
// escapes; value names and key paths are kept as they are, so a name with "=" or a line
// break does not round-trip. The performance-data and dyn-data roots hold no keys, as
// on the Windows versions of today.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sys/ini_text.h"
#include "sys/posix/native_path.h"
#include "sys/profile.h"

namespace kv::sys {

namespace {

constexpr int kPerformanceDataRoot = 4;
constexpr int kDynDataRoot = 6;

bool ReadWhole(const char* path, std::string* text) {
  text->clear();
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text->append(buffer, n);
  std::fclose(f);
  return true;
}

bool WriteWhole(const char* path, const std::string& text) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

bool MakeDirectories(const std::string& path) {
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

std::string RegistryDirectory() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config) return std::string(config) + "/kelvrun";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/kelvrun";
}

std::string RegistryFile(int root) { return RegistryDirectory() + "/registry-" + std::to_string(root) + ".ini"; }

std::string Escaped(std::string_view value) {
  std::string out = "\"";
  for (char c : value) {
    if (c == '\\') out += "\\\\";
    else if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

void Unescape(std::string_view stored, KString& out) {
  out.clear();
  for (size_t i = 0; i < stored.size(); ++i) {
    char c = stored[i];
    if (c == '\\' && i + 1 < stored.size()) {
      c = stored[++i];
      c = c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    out.append(c);
  }
}

bool RootHoldsKeys(int root) { return root != kPerformanceDataRoot && root != kDynDataRoot; }

}  // namespace

bool WriteIniEntry(const char* file, const char* section, const char* key, const char* value) {
  NativePath path(file);
  std::string text;
  ReadWhole(path.c_str(), &text);
  ini::Store(text, section, key, value);
  return WriteWhole(path.c_str(), text);
}

void ReadIniEntry(const char* file, const char* section, const char* key, KString& out) {
  std::string text;
  std::string_view value;
  out.clear();
  if (ReadWhole(NativePath(file).c_str(), &text) && ini::Lookup(text, section, key, &value)) out.assign(value);
}

RegistryStatus WriteRegistryValue(int root, const char* path, const char* name, std::string_view value) {
  if (!RootHoldsKeys(root) || !MakeDirectories(RegistryDirectory())) return RegistryStatus::KeyFailed;
  const std::string file = RegistryFile(root);
  std::string text;
  ReadWhole(file.c_str(), &text);
  ini::Store(text, path, name, Escaped(value));
  return WriteWhole(file.c_str(), text) ? RegistryStatus::Ok : RegistryStatus::ValueFailed;
}

RegistryStatus ReadRegistryValue(int root, const char* path, const char* name, KString& out) {
  out.clear();
  std::string text;
  std::string_view value;
  if (!RootHoldsKeys(root)) return RegistryStatus::KeyFailed;
  ReadWhole(RegistryFile(root).c_str(), &text);
  // The root itself always exists; a key exists while a value is stored in it or below it.
  if (*path != 0 && !ini::HasSection(text, path, true)) return RegistryStatus::KeyFailed;
  if (!ini::Lookup(text, path, name, &value)) return RegistryStatus::ValueFailed;
  Unescape(value, out);
  return RegistryStatus::Ok;
}

}  // namespace kv::sys
