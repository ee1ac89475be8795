/*
 * Reads a key text from left to right into strokes, one character or braced name at a time.
 * Modifier signs only set flags; the next stroke copies them in emit, and finish then clears them
 * unless a group is open. Plain characters go through the layout's scan function, names through
 * NamedKey, and both end in emit. The text is cut before reading, which keeps the stroke array and
 * the name buffer within bounds.
 */
#include "ui/model/key_sequence.h"

namespace kv {

namespace {

constexpr uint8_t kBreakKey = 19;
constexpr uint8_t kF1 = 112;
constexpr int kFunctionKeys = 24;

struct KeyName {
  std::string_view name;
  uint8_t key;
};

constexpr KeyName kKeyNames[] = {
    {"BS", 8},          {"BACKSPACE", 8}, {"BKSP", 8},    {"BREAK", 19},    {"CAPSLOCK", 20}, {"CLEAR", 12},
    {"DEL", 46},        {"DELETE", 46},   {"DOWN", 40},   {"END", 35},      {"ENTER", 13},    {"ESC", 27},
    {"ESCAPE", 27},     {"HELP", 47},     {"HOME", 36},   {"INSERT", 45},   {"LEFT", 37},     {"NUMLOCK", 144},
    {"PGDN", 34},       {"PGUP", 33},     {"PRTSC", 44},  {"RIGHT", 39},    {"SCROLLLOCK", 145},
    {"TAB", 9},         {"UP", 38},
};

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// Decimal digits only; anything else (or nothing) is no number, and the count is 1.
int RepeatCount(std::string_view text) {
  if (text.empty()) return 1;
  int count = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 1;
    count = count * 10 + (c - '0');
    // Clamping after each digit keeps a long number from overflowing: 9999 runs through 9, 99,
    // 255, 255. A count of 0 stays 0.
    if (count > kMostRepeats) count = kMostRepeats;
  }
  return count;
}

class Reader {
 public:
  Reader(KeyScan scan, KeySequence* out) : scan_(scan), out_(out) { out_->count = 0; }

  void read(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '+') {
        shift_ = true;
      } else if (c == '^') {
        ctrl_ = true;
      } else if (c == '%') {
        alt_ = true;
      } else if (c == '(' && (shift_ || ctrl_ || alt_)) {
        // Without a modifier before it, the bracket is typed as an ordinary character.
        group_ = true;
      } else if (c == ')' && group_) {
        // In "+(ab)c" the c is therefore shifted too.
        group_ = false;  // the modifiers stay until the next key
      } else if (c == '{') {
        if (!named(text, &i)) return;  // a missing "}" ends the keys
      } else if (c == '~') {
        key(kBreakKey, 1);
      } else {
        character(static_cast<uint8_t>(c), 1);
      }
    }
  }

 private:
  // "{NAME COUNT}" from text[*i]; "}}" inside stands for "}". Leaves *i on the closing
  // brace; false when there is none.
  bool named(std::string_view text, size_t* i) {
    char name[KeySequence::kCapacity];
    size_t length = 0;
    size_t j = *i + 1;
    for (;; ++j) {
      if (j >= text.size()) return false;
      // A doubled brace is tested before the brace counts as the closing one: "{}}}" names "}".
      if (text[j] == '}') {
        if (j + 1 < text.size() && text[j + 1] == '}') {
          name[length++] = '}';
          ++j;
          continue;
        }
        break;
      }
      name[length++] = text[j];
    }
    *i = j;
    std::string_view whole(name, length);
    const size_t blank = whole.find(' ');
    const std::string_view keyName = whole.substr(0, blank);
    const int count = blank == std::string_view::npos ? 1 : RepeatCount(whole.substr(blank + 1));
    // An unknown name sends its first character, so "{+ 3}" types a plus three times; an empty
    // name sends nothing and leaves the modifiers set.
    if (const uint8_t vk = NamedKey(keyName))
      key(vk, count);
    else if (!keyName.empty())
      character(static_cast<uint8_t>(keyName[0]), count);
    return true;
  }

  // A character by the layout's key; its shift state adds modifiers. A character the
  // layout cannot type goes out as that character.
  void character(uint8_t c, int count) {
    const int16_t scanned = scan_(c);
    if (scanned == -1) {
      KeyStroke& s = emit(0, count);
      s.character = c;
      return finish();
    }
    // The high byte adds 1 for Shift, 2 for Ctrl and 4 for Alt, so 6 is Ctrl with Alt, the AltGr
    // level of a layout. State 0 adds nothing.
    switch ((scanned >> 8) & 0xFF) {
      case 1:
      case 3:
      case 4:
      case 5:
        shift_ = true;
        break;
      case 6:
        ctrl_ = alt_ = true;
        break;
      case 7:
        shift_ = ctrl_ = alt_ = true;
        break;
      default:
        break;
    }
    key(static_cast<uint8_t>(scanned & 0xFF), count);
  }

  void key(uint8_t vk, int count) {
    emit(vk, count);
    finish();
  }

  KeyStroke& emit(uint8_t vk, int count) {
    KeyStroke& s = out_->strokes[out_->count++];  // one stroke at most per character
    // The caller's array may still hold strokes of an earlier text, so each one is reset before it
    // is filled.
    s = KeyStroke{};
    s.virtualKey = vk;
    s.shift = shift_;
    s.ctrl = ctrl_;
    s.alt = alt_;
    s.count = count;
    return s;
  }

  void finish() {
    if (!group_) shift_ = ctrl_ = alt_ = false;
  }

  KeyScan scan_;
  KeySequence* out_;
  bool shift_ = false, ctrl_ = false, alt_ = false, group_ = false;
};

}  // namespace

uint8_t NamedKey(std::string_view name) {
  for (const KeyName& k : kKeyNames)
    if (SameName(name, k.name)) return k.key;
  // substr throws when it starts past the end, so an empty name starts at 0.
  const std::string_view number = name.substr(name.empty() ? 0 : 1);
  // The digits are checked here because RepeatCount gives 1 for other text, which would make "FX"
  // the key F1.
  if (name.size() >= 2 && name.size() <= 3 && Upper(name[0]) == 'F' &&
      number.find_first_not_of("0123456789") == std::string_view::npos) {
    const int n = RepeatCount(number);
    // F12 gives 112 + 12 - 1 = 123; F0 and F25 are no keys.
    if (n >= 1 && n <= kFunctionKeys) return static_cast<uint8_t>(kF1 + n - 1);
  }
  return 0;
}

void ReadKeySequence(std::string_view text, KeyScan scan, KeySequence* out) {
  Reader(scan, out).read(text.substr(0, KeySequence::kCapacity - 1));
}

}  // namespace kv
