// The addressing of WRITEINI and @READINI$: a file operand that starts with "HKEY_" (in any
// case) names a registry root by its number, any other names an INI file; and the texts
// of the registry warnings, made from a pattern.
#pragma once
#include <string_view>

#include "core/kstring.h"

namespace kv {

// Where a setting lives: an INI file, a registry root 0-6, or an invalid root.
struct ProfileTarget {
  enum Kind { IniFile, Registry, InvalidRoot } kind;
  int root;  // 0-6 for Registry
};

ProfileTarget ParseProfileTarget(std::string_view file);

// PATTERN with each "%s" replaced in order by FIRST and SECOND, cut to 255 characters.
KString FillPattern(std::string_view pattern, std::string_view first, std::string_view second = {});

}  // namespace kv
