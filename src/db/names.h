// Texts as the engine compares them: upper case, trimming, file-name extensions.
#pragma once
#include <string_view>

#include "core/kstring.h"

namespace kv::db {

// Upper case of the ANSI character set: a-z and the accented letters 0xE0-0xF6, 0xF8-0xFE.
inline char AnsiUpper(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) return static_cast<char>(u - 32);
  return c;
}

inline std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}
inline std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}
inline std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// A field name as looked up: upper case, trailing blanks removed.
inline KString FieldKey(std::string_view name) {
  KString key(TrimRight(name));
  for (int i = 0; i < key.size(); ++i) key.data()[i] = AnsiUpper(key[i]);
  return key;
}

// Whether the last component of a path has an extension.
inline bool HasExtension(std::string_view path) {
  size_t slash = path.find_last_of("\\/:");
  size_t dot = path.rfind('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// The path with its extension (if any) replaced by `extension` (".DBT").
inline KString WithExtension(std::string_view path, std::string_view extension) {
  if (HasExtension(path)) path = path.substr(0, path.rfind('.'));
  KString result(path);
  result.append(extension);
  return result;
}

// The directory part of a path, with its trailing separator ("" for a bare name).
inline std::string_view DirectoryOf(std::string_view path) {
  size_t slash = path.find_last_of("\\/:");
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

}  // namespace kv::db
