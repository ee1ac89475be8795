/*
 * Builds a key from the SETKEY text and uses it to change at most the top two bits of each
 * character of a string; a key that is not full leaves the string as it is.
 */
#include "lang/crypt.h"

#include <cstdint>

#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"

namespace kv {

namespace {

// SETKEY text: one string, raw (backslashes stay), to the end of the line.
void SetKeyStatement(Runtime& rt) {
  Evaluate(rt, kWholeText, kRawString);
  SetCryptKey(rt.cryptKey, rt.result.text());
  rt.interp.handled = true;
}

const CommandEntry kCryptCommands[] = {
    {static_cast<uint8_t>(Cmd::kSETKEY), SetKeyStatement},
};

}  // namespace

void RegisterCryptCommands(CommandTable& table) { table.add(kCryptCommands); }

void SetCryptKey(CryptKey& k, const KString& text) {
  k.key.clear();
  if (text.empty()) return;
  // The modulo wraps i around the text: "AB" (codes 65 and 66) gives 64, 128, 64, 128 and so on.
  // With an empty text it would divide by zero, hence the return above.
  for (int i = 0; k.key.size() < KString::kMax; i = (i + 1) % text.size())
    k.key.append(static_cast<char>((text.byte(i) % 4) * 64));
}

KString Crypt(const CryptKey& k, const KString& s) {
  if (k.key.size() != KString::kMax) return s;
  KString out = s;
  for (int i = 1; i <= out.size(); ++i) {
    const uint8_t c = out.byte(i - 1);
    // The key is read backwards: i = 1 uses index 254, its last character.
    const uint8_t mixed = static_cast<uint8_t>(c ^ k.key.byte(KString::kMax - i));  // key character 256 - i
    out.data()[i - 1] = static_cast<char>((c & 0x3F) | (mixed & 0xC0));
  }
  return out;
}

}  // namespace kv
