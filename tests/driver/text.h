// Text conversions of the test driver. Scripts are UTF-8; the runtime's texts are
// Windows-1252; the Win32 API is used in UTF-16. Inside the driver every text is kept as
// Windows-1252 bytes, the runtime's own form.
#pragma once
#include <string>

namespace kvd {

// UTF-8 to Windows-1252; false when the text holds a character Windows-1252 lacks.
bool Utf8ToCp1252(const std::string& utf8, std::string* out);
std::wstring Cp1252ToWide(const std::string& text);
std::string WideToCp1252(const std::wstring& text);
std::wstring Utf8ToWide(const std::string& utf8);
std::string Cp1252ToUtf8(const std::string& text);
// The text in double quotes as a script would write it (\r, \n, \xHH for control bytes).
std::string Quoted(const std::string& text);

}  // namespace kvd
