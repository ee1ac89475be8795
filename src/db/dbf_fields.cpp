// Field access by name and number: raw byte copies out of and into the record buffer.
#include <cstdio>
#include <cstring>

#include "db/dbf.h"
#include "db/decimal.h"
#include "db/names.h"

namespace kv::db {

namespace {

// Moves field contents between callers and the record buffer t.record; a change stays in that
// buffer until the record is written. A name is resolved to a 1-based number, where 0 means no
// match, and both routes end in Read or Write. These set t.lastField before copying, while a
// failed lookup there clears it before reporting. Numbers travel as text through the same path.
void NumberText(int number, KString* text) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", number);
  *text = digits;
}

bool ValidNumber(const Table& t, int number) { return number >= 1 && number <= t.fieldCount; }

void SetLastField(Table& t, int number) {
  LastField& f = t.lastField;
  if (number == 0) {
    f = LastField{};
    return;
  }
  f.type = FieldType(t, number);
  f.decimals = FieldDecimals(t, number);
  f.length = FieldLength(t, number);
  f.name = t.names[static_cast<size_t>(number - 1)];
  f.number = number;
}

KString Read(Table& t, int number) {
  SetLastField(t, number);
  return KString(std::string_view(reinterpret_cast<const char*>(t.record.data()) + FieldOffset(t, number),
                                  static_cast<size_t>(FieldLength(t, number))));
}

// Blanks the whole field first, so a shorter text leaves nothing of the old value behind it. A
// longer one is cut without an error: ABCDEF in a field of width 4 becomes ABCD.
void Write(Table& t, int number, std::string_view text) {
  SetLastField(t, number);
  uint8_t* at = t.record.data() + FieldOffset(t, number);
  size_t width = static_cast<size_t>(FieldLength(t, number));
  std::memset(at, ' ', width);
  std::memcpy(at, text.data(), text.size() < width ? text.size() : width);
}

}  // namespace

int FindField(const Table& t, std::string_view name) {
  KString key = FieldKey(name);
  for (int n = 1; n <= t.fieldCount; ++n)
    if (t.names[static_cast<size_t>(n - 1)] == key) return n;
  return 0;
}

KString FieldGet(Table& t, std::string_view name) {
  int number = FindField(t, name);
  if (number == 0) {
    SetLastField(t, 0);
    dB_Error(t.engine, 602, name);
    return {};
  }
  return Read(t, number);
}

KString FieldGetN(Table& t, int number) {
  if (!ValidNumber(t, number)) {
    KString text;
    NumberText(number, &text);
    SetLastField(t, 0);
    dB_Error(t.engine, 603, text.view());
    return {};
  }
  return Read(t, number);
}

void FieldPut(Table& t, std::string_view name, std::string_view text) {
  int number = FindField(t, name);
  if (number == 0) {
    SetLastField(t, 0);
    dB_Error(t.engine, 604, name);
    return;
  }
  Write(t, number, text);
}

void FieldPutN(Table& t, int number, std::string_view text) {
  if (!ValidNumber(t, number)) {
    KString digits;
    NumberText(number, &digits);
    SetLastField(t, 0);
    dB_Error(t.engine, 605, digits.view());
    return;
  }
  Write(t, number, text);
}

double NumberGetN(Table& t, int number) {
  KString raw = FieldGetN(t, number);
  std::string_view text = TrimRight(raw.view());
  double value = 0;
  // A blank field is 0 without an error. A bad field number ends here too: FieldGetN has already
  // reported it and returned an empty text.
  if (text.empty() || ParseDecimalNumber(text, &value)) return value;
  KString message("Kein numerischer Wert in NumberGetN - ");
  message.append(text);
  dB_Error(t.engine, 620, message.view());
  return 0;
}

void NumberPutN(Table& t, int number, double value) {
  if (!ValidNumber(t, number)) {
    dB_Error(t.engine, 627, "Feldnummer zu gro\xDF");
    return;
  }
  char text[400];
  int decimals = FieldDecimals(t, number);
  // The largest double takes 309 digits, so sign, point and 60 decimals make 371 characters,
  // within the 400. The width right-aligns: 3.14159 with length 8 and 2 decimals gives four blanks
  // and 3.14.
  std::snprintf(text, sizeof text, "%*.*f", FieldLength(t, number), decimals > 60 ? 60 : decimals, value);
  FieldPutN(t, number, text);
}

}  // namespace kv::db
