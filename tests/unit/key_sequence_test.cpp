#include <gtest/gtest.h>

#include <string>

#include "ui/model/key_sequence.h"

namespace kv {

namespace {

// A US layout for the characters the cases use, and made-up shift states 2-7.
int16_t FakeKeyScan(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<int16_t>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<int16_t>(0x100 | c);
  switch (c) {
    case '}': return 0x1DD;
    case '(': return 0x139;
    case ')': return 0x130;
    case '@': return 0x332;
    case '#': return 0x433;
    case '$': return 0x534;
    case '&': return 0x635;
    case '*': return 0x736;
    case '=': return 0x237;
    default: return -1;  // no key types it (the umlauts here)
  }
}

// Each stroke as modifiers (s, c, a), the virtual key or u and the character, and xN
// for a repeat count other than 1.
std::string Strokes(const char* text) {
  KeySequence seq;
  ReadKeySequence(text, FakeKeyScan, &seq);
  std::string out;
  for (int i = 0; i < seq.count; ++i) {
    const KeyStroke& k = seq.strokes[i];
    if (!out.empty()) out += ' ';
    if (k.shift) out += 's';
    if (k.ctrl) out += 'c';
    if (k.alt) out += 'a';
    out += k.virtualKey ? std::to_string(k.virtualKey) : "u" + std::to_string(k.character);
    if (k.count != 1) out += "x" + std::to_string(k.count);
  }
  return out;
}

}  // namespace

TEST(KeySequence, ReadsModifiersGroupsNamesAndCharacters) {
  const struct {
    const char* text;
    const char* strokes;
  } cases[] = {
      {"+(ab)c", "s65 s66 s67"},  // the modifiers end with the first key after the group
      {"^(ab)", "c65 c66"},
      {"^a%b+c", "c65 a66 s67"},
      {"(a)", "s57 65 s48"},  // without a modifier the brackets are characters
      {"{TAB 3}", "9x3"},
      {"{F5}{f24}{F25}", "116 135 s70"},  // F25 is no key name: its first character
      {"+{TAB}x", "s9 88"},
      {"{}}}", "s221"},  // "}}" in braces is a "}"
      {"~", "19"},
      {"ab{TAB", "65 66"},          // a missing "}" ends the keys
      {"x{a}}b", "88"},             // ... also after a "}}"
      {"{xyz 2}q", "88x2 81"},      // an unknown name sends its first character
      {"{TAB zz}{TAB}", "9 9"},     // a count that is no number is 1
      {"{TAB 0}{tab 9999}", "9x0 9x255"},
      {"{}", ""},
      {"@#$&*=", "s50 s51 s52 ca53 sca54 55"},  // shift states 3-7; 2 adds nothing
      {"A\xE4", "s65 u228"},                    // a character without a key goes as itself
  };
  for (const auto& c : cases) EXPECT_EQ(Strokes(c.text), c.strokes) << c.text;
}

TEST(KeySequence, NamesAreFoundWithoutRegardToCase) {
  EXPECT_EQ(NamedKey("enter"), 13);
  EXPECT_EQ(NamedKey("ScrollLock"), 145);
  EXPECT_EQ(NamedKey("F1"), 112);
  EXPECT_EQ(NamedKey("F0"), 0);
  EXPECT_EQ(NamedKey("F"), 0);
  EXPECT_EQ(NamedKey(""), 0);
}

}  // namespace kv
