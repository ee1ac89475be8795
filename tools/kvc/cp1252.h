// Windows-1252 on one side, UTF-8 on the other: program files hold Windows-1252 bytes,
// source texts are UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::tools {

// Converts UTF-8 text to Windows-1252. Fails, naming the offending character, on invalid
// UTF-8 and on characters that Windows-1252 cannot hold (C1 controls included: write
// those as \xHH escapes).
bool Utf8ToCp1252(std::string_view utf8, std::string* out, std::string* error);

// True for the non-ASCII bytes that show as a visible character (everything from 0x80
// except the five unassigned codes, the no-break space and the soft hyphen).
bool IsVisibleCp1252(uint8_t byte);

// Appends the UTF-8 form of a byte for which IsVisibleCp1252 holds.
void AppendAsUtf8(uint8_t byte, std::string* out);

}  // namespace kv::tools
