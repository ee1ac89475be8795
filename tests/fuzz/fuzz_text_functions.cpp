// The text functions on arbitrary operands: pictures, separators and date texts given by a
// program must give some text, never a crash or a write outside a buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "lang/dates.h"
#include "lang/format.h"
#include "lang/number_text.h"
#include "lang/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  double x;
  std::memcpy(&x, data, sizeof x);
  const int small = static_cast<int8_t>(data[8]);  // decimals, widths, positions
  const char mode = static_cast<char>(data[9]);
  const std::string_view rest(reinterpret_cast<const char*>(data + 10), size - 10);
  const size_t half = rest.size() / 2;
  const kv::KString a(rest.substr(0, half)), b(rest.substr(half));

  const kv::sys::NumberSeparators separators{mode, static_cast<char>(small)};
  kv::KString out = kv::FormatNumber(a, x, separators);
  out = kv::FormatNumber(b, static_cast<double>(small) / 8, separators);
  kv::FormatValueText({small * 3, small, 0}, kv::Type::Float, 0, x, out);
  out = kv::FieldText(a, small, b).text;
  out = kv::ReplaceText(a, b, a);
  out = kv::MidText(a, small, small).text;
  const kv::ShortDateLayout layout = kv::BuildShortDateLayout(b, a);
  out = kv::CompactToShortDate(a, layout).text;
  out = kv::ShortToCompactDate(b, layout).text;
  if (out.size() > kv::KString::kMax) __builtin_trap();
  return 0;
}
