// The text of an INI file as the system's profile calls read and write it: "[section]"
// lines, then "key=value" lines. Section and key names compare without regard to case
// and without their surrounding blanks; a value loses its surrounding blanks and one pair
// of enclosing quotes. Lines end with CR LF or LF; lines that are written end with CR LF.
#pragma once
#include <string>
#include <string_view>

namespace kv::sys::ini {

// The value of [section] key; false when the file has no such key.
bool Lookup(std::string_view text, std::string_view section, std::string_view key, std::string_view* value);
// True when a section of this name exists, or (with `orBelow`) one whose name continues
// it after a backslash, as "A\B" lies below "A".
bool HasSection(std::string_view text, std::string_view section, bool orBelow = false);
// Sets [section] key to value without its surrounding blanks: the key's line is replaced,
// or a line is added after the section's last entry, or the section is added at the end.
void Store(std::string& text, std::string_view section, std::string_view key, std::string_view value);

}  // namespace kv::sys::ini
