#include "lang/strings.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "lang/names.h"

namespace kv {

namespace {

constexpr int kIndexBelowOne = 204;
constexpr int kFieldBelowOne = 205;

// substr throws when `from` lies past the end, so callers check or clamp it first. The view points
// into `s` and must be copied before `s` goes away.
std::string_view Part(const KString& s, int from, int count) {
  return s.view().substr(static_cast<size_t>(from), static_cast<size_t>(count));
}

// Whether n bytes are the same: eight or four at a time while that many are left.
bool SameBytes(const char* a, const char* b, size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return false;
  }
  if (n >= 4) {
    uint32_t x, y;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    if (x != y) return false;
    a += 4;
    b += 4;
    n -= 4;
  }
  for (; n > 0; ++a, ++b, --n)
    if (*a != *b) return false;
  return true;
}

// Position (from 0) of the first occurrence of `what` in `in` at or after `from`, or -1.
// The first byte is looked for by memchr, the rest compared in place: the texts are short.
int Find(std::string_view in, std::string_view what, int from = 0) {
  const size_t start = static_cast<size_t>(from), n = what.size();
  if (start > in.size()) return -1;
  if (n == 0) return from;
  if (n > in.size() - start) return -1;
  const char* text = in.data();
  const size_t last = in.size() - n;  // the last position a match can start at
  for (size_t at = start; at <= last; ++at) {
    const void* first = std::memchr(text + at, what[0], last - at + 1);
    if (first == nullptr) return -1;
    at = static_cast<size_t>(static_cast<const char*>(first) - text);
    if (SameBytes(text + at + 1, what.data() + 1, n - 1)) return static_cast<int>(at);
  }
  return -1;
}

}  // namespace

std::string_view MidPart(std::string_view s, int32_t position, int32_t count, int* error) {
  *error = 0;
  const int size = static_cast<int>(s.size());
  if (position < 1) {
    *error = kIndexBelowOne;
    return {};
  }
  if (position > size || count <= 0) return {};
  const int from = position - 1;
  const int available = size - from;
  return s.substr(static_cast<size_t>(from), static_cast<size_t>(count < available ? count : available));
}

std::string_view LeftPart(std::string_view s, int32_t count) {
  if (count <= 0) return {};
  return s.substr(0, count < static_cast<int>(s.size()) ? static_cast<size_t>(count) : s.size());
}

std::string_view RightPart(std::string_view s, int32_t count, int* error) {
  *error = 0;
  if (count < 1 || count > static_cast<int>(s.size())) {
    *error = kIndexBelowOne;
    return {};
  }
  return s.substr(s.size() - static_cast<size_t>(count));
}

TextResult MidText(const KString& s, int32_t position, int32_t count) {
  TextResult out;
  out.text.assign(MidPart(s.view(), position, count, &out.error));
  return out;
}

KString LeftText(const KString& s, int32_t count) { return KString(LeftPart(s.view(), count)); }

TextResult RightText(const KString& s, int32_t count) {
  TextResult out;
  out.text.assign(RightPart(s.view(), count, &out.error));
  return out;
}

TextResult DeleteText(const KString& s, int32_t position, int32_t count) {
  if (position < 1) return {{}, kIndexBelowOne};
  if (position > s.size() || count <= 0) return {s};
  const int from = position - 1;
  const int removed = count < s.size() - from ? count : s.size() - from;
  KString out(Part(s, 0, from));
  out.append(s.view().substr(static_cast<size_t>(from + removed)));
  return {out};
}

TextResult InsertText(const KString& t, const KString& s, int32_t position) {
  if (position < 1) return {{}, kIndexBelowOne};
  // A position past the end appends: 9 in "ABC" gives at = 3.
  const int at = position - 1 < s.size() ? position - 1 : s.size();
  KString out(Part(s, 0, at));
  out.append(t.view());
  out.append(s.view().substr(static_cast<size_t>(at)));
  return {out};
}

KString JoinTexts(const KString& s, const KString& t) {
  KString out;
  JoinInto(s.view(), t.view(), out);
  return out;
}

void JoinInto(std::string_view s, std::string_view t, KString& out) {
  out.assign(s);
  out.append(t);
}

int32_t FindPosition(std::string_view t, std::string_view s) {
  if (t.empty()) return 0;
  return Find(s, t) + 1;
}

int32_t FindText(const KString& t, const KString& s) { return FindPosition(t.view(), s.view()); }

int32_t FirstCode(std::string_view s) { return s.empty() ? 0 : static_cast<uint8_t>(s[0]); }

KString CharacterText(int32_t code) {
  KString out;
  // Only the low byte counts, so 256 gives character 0 and -1 gives 255.
  out.append(static_cast<char>(code & 0xFF));
  return out;
}

KString SpaceText(int32_t count) {
  KString out;
  SpaceInto(count, out);
  return out;
}

void SpaceInto(int32_t count, KString& out) {
  const int n = count < 0 ? 0 : count < KString::kMax ? count : KString::kMax;
  std::memset(out.data(), ' ', static_cast<size_t>(n));
  out.setLength(n);
}

KString RepeatText(const KString& s, int32_t times) {
  KString out;
  RepeatInto(s.view(), times, out);
  return out;
}

// Only whole copies: one that would not fit is left out.
void RepeatInto(std::string_view s, int32_t times, KString& out) {
  out.clear();
  if (s.empty()) return;
  for (int i = 0; i < times && out.size() + static_cast<int>(s.size()) <= KString::kMax; ++i) out.append(s);
}

KString TrimText(const KString& s) { return KString(Trim(s.view())); }

// The Windows-1252 letters as names are upper-cased: a-z and 0xE0-0xFE without the
// division sign 0xF7 have their capitals 0x20 lower. ß (0xDF) and ÿ (0xFF) have none.
KString UpperText(const KString& s) {
  KString out = s;
  UpperCase(out);
  return out;
}

namespace {

// A-Z, 0xC0-0xD6 and 0xD8-0xDE are raised by 0x20; every other byte stays.
constexpr char LowerCaseChar(char c) {
  const uint8_t b = static_cast<uint8_t>(c);
  return (b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7) ? static_cast<char>(b + 0x20) : c;
}

// Every byte's form in one case, looked up instead of tested.
struct CaseTable {
  char bytes[256] = {};
  constexpr explicit CaseTable(char (*change)(char)) {
    for (int b = 0; b < 256; ++b) bytes[b] = change(static_cast<char>(b));
  }
};

constexpr CaseTable kUpperCase(UpperCaseChar);
constexpr CaseTable kLowerCase(LowerCaseChar);

}  // namespace

void LowerCase(KString& s) {
  for (int i = 0; i < s.size(); ++i) s.data()[i] = LowerCaseChar(s.data()[i]);
}

void CaseChanged(std::string_view s, bool upper, KString& out) {
  const char* table = upper ? kUpperCase.bytes : kLowerCase.bytes;
  const int n = static_cast<int>(s.size() < KString::kMax ? s.size() : KString::kMax);
  char* p = out.data();
  for (int i = 0; i < n; ++i) p[i] = table[static_cast<uint8_t>(s[i])];
  out.setLength(n);
}

KString LowerText(const KString& s) {
  KString out = s;
  LowerCase(out);
  return out;
}

TextResult FieldText(const KString& s, int32_t field, const KString& separator) {
  if (field < 1) return {{}, kFieldBelowOne};
  std::string_view text = s.view();
  const std::string_view sep = separator.view();
  // Each round drops one field and its separator. For field 3 of "a,b,c" the text becomes "b,c",
  // then "c"; running out of separators leaves it empty.
  for (int32_t i = 1; i < field && !text.empty(); ++i) {
    const int at = sep.empty() ? -1 : Find(text, sep);
    text = at < 0 ? std::string_view() : text.substr(static_cast<size_t>(at) + sep.size());
  }
  const int end = sep.empty() ? -1 : Find(text, sep);
  return {KString(end < 0 ? text : text.substr(0, static_cast<size_t>(end)))};
}

KString ReplaceText(const KString& s, const KString& find, const KString& with) {
  // An empty search text would match at the same place forever, as `from` would never advance.
  if (find.empty()) return s;
  KString out;
  const std::string_view text = s.view();
  int from = 0;
  // The search goes on behind the match in the source, so inserted text is not searched again:
  // "aaa" with "aa" replaced by "b" gives "ba".
  for (int at; (at = Find(text, find.view(), from)) >= 0; from = at + find.size()) {
    out.append(text.substr(static_cast<size_t>(from), static_cast<size_t>(at - from)));
    out.append(with.view());
  }
  out.append(text.substr(static_cast<size_t>(from)));
  return out;
}

}  // namespace kv
