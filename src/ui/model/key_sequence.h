// The key text of @SENDKEYS read into key strokes: "+" Shift, "^" Ctrl, "%" Alt, "(...)"
// a group that keeps its modifiers, "{NAME COUNT}" a named key repeated, "~" the key 19,
// any other character the key the keyboard layout types it with.
#pragma once
#include <cstdint>
#include <string_view>

namespace kv {

struct KeyStroke {
  uint8_t virtualKey = 0;  // 0: send `character` itself (the layout has no key for it)
  uint8_t character = 0;
  bool shift = false, ctrl = false, alt = false;
  int count = 1;
};

struct KeySequence {
  static constexpr int kCapacity = 256;  // a key text has at most 255 characters
  KeyStroke strokes[kCapacity];
  int count = 0;
};

// The layout's key for a character, as VkKeyScan gives it: the virtual key in the low
// byte, the shift state in the high byte; -1 when no key types it.
using KeyScan = int16_t (*)(uint8_t character);

// A repeat count above this is taken as this.
inline constexpr int kMostRepeats = 255;

void ReadKeySequence(std::string_view text, KeyScan scan, KeySequence* out);

// The virtual key of a key name ("TAB", "f5", ...), or 0 when the name is not one.
uint8_t NamedKey(std::string_view name);

}  // namespace kv
