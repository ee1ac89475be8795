// Key forms and key order.
#include <cstring>

#include "db/decimal.h"
#include "db/names.h"
#include "db/ndx_page.h"

namespace kv::db {

namespace {

// Numeric keys: a set sign bit is smaller; then the magnitude, bytes from the most
// significant down, the order reversed when both are negative.
int CompareNumeric(const uint8_t* a, const uint8_t* b) {
  // Byte 7 holds the sign because MakeSearchKey stores the double with its lowest byte first.
  bool negativeA = a[7] & 0x80, negativeB = b[7] & 0x80;
  if (negativeA != negativeB) return negativeA ? -1 : 1;
  for (int i = 7; i >= 0; --i) {
    if (a[i] != b[i]) {
      int order = a[i] < b[i] ? -1 : 1;
      // For -2 against -1 the top bytes are C0 and BF, so the magnitude order is 1 and the result
      // -1: -2 sorts first.
      return negativeA ? -order : order;
    }
  }
  return 0;
}

}  // namespace

// The key bytes are filled even when a number fails to parse, which lets Ndx_Update enter the
// record regardless of the result. `exact` matters for text keys only.
bool MakeSearchKey(const Index& index, std::string_view text, bool exact, SearchKey* key, bool report) {
  if (index.numeric) {
    double value = 0;
    bool ok = ParseKeyNumber(text, &value);
    if (!ok && report) dB_Error(index.engine, 501, text);
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) key->bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    key->length = 8;
    return ok;
  }
  int length = static_cast<int>(text.size());
  if (length > index.keyLength) length = index.keyLength;
  std::memcpy(key->bytes, text.data(), static_cast<size_t>(length));
  // With key length 10, "AB" becomes "AB" and eight blanks when exact. Otherwise the length stays
  // 2 and CompareKey matches every stored key that begins with "AB"; an empty text then matches
  // all of them.
  if (exact) {
    std::memset(key->bytes + length, ' ', static_cast<size_t>(index.keyLength - length));
    length = index.keyLength;
  }
  key->length = length;
  return true;
}

bool MakeRecordKey(const Index& index, std::string_view keyText, SearchKey* key, bool report) {
  if (!index.numeric) return MakeSearchKey(index, keyText, true, key, report);
  // The trimmed text is what gets parsed, but error 501 shows the text as it came in, so the inner
  // call must not report.
  const bool ok = MakeSearchKey(index, TrimRight(keyText), true, key, false);
  if (!ok && report) dB_Error(index.engine, 501, keyText);
  return ok;
}

int CompareKey(const Index& index, const uint8_t* stored, const SearchKey& key) {
  if (index.numeric) return CompareNumeric(stored, key.bytes);
  return std::memcmp(stored, key.bytes, static_cast<size_t>(key.length));
}

void SetCurrent(Index& index, const uint8_t* entry) {
  index.currentRecord = RecordOf(entry);
  index.currentKey.assign(reinterpret_cast<const char*>(KeyOf(entry)), static_cast<size_t>(index.keyLength));
}

bool CurrentKeyEquals(const Index& index, const SearchKey& key) {
  // ClearCurrent leaves an empty key, which must equal nothing; the size test also keeps the
  // comparison from reading past the end.
  if (index.currentKey.size() != index.keyLength) return false;
  return CompareKey(index, reinterpret_cast<const uint8_t*>(index.currentKey.data()), key) == 0;
}

}  // namespace kv::db
