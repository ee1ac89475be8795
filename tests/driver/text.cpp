/*
 * Converts between UTF-8, Windows-1252 and UTF-16, and quotes text for messages. UTF-16 is the
 * hub: ToWide and FromWide each handle one code page, and going from one byte form to the other
 * runs both.
 */
#include "text.h"

#include <windows.h>

#include <cstdio>

namespace kvd {

namespace {

constexpr UINT kCp1252 = 1252;

std::wstring ToWide(UINT codePage, const std::string& s) {
  // The Win32 conversions treat a length of zero as an error, so empty text returns early.
  if (s.empty()) return {};
  // The first call only measures. Passing the length keeps embedded zero bytes and adds no
  // terminator.
  int n = MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string FromWide(UINT codePage, const std::wstring& w, BOOL* lossy) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(codePage, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, lossy);
  return s;
}

}  // namespace

bool Utf8ToCp1252(const std::string& utf8, std::string* out) {
  std::wstring w = ToWide(CP_UTF8, utf8);
  // Must start as FALSE, since FromWide leaves it untouched for empty text.
  BOOL lossy = FALSE;
  // WC_NO_BEST_FIT_CHARS would be cleaner, but the lossy flag already catches every
  // character without a Windows-1252 code.
  *out = FromWide(kCp1252, w, &lossy);
  return !lossy;
}

std::wstring Cp1252ToWide(const std::string& text) { return ToWide(kCp1252, text); }

std::string WideToCp1252(const std::wstring& text) { return FromWide(kCp1252, text, nullptr); }

std::wstring Utf8ToWide(const std::string& utf8) { return ToWide(CP_UTF8, utf8); }

// For UTF-8 output Windows requires the lossy pointer to be null.
std::string Cp1252ToUtf8(const std::string& text) { return FromWide(CP_UTF8, Cp1252ToWide(text), nullptr); }

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // Unsigned, so that bytes from 0x80 up, such as 0xFC, don't compare as negative and get escaped
  // as control bytes.
  for (unsigned char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace kvd
