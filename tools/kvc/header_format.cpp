/*
 * Parses format options, builds the 32-byte program header from them, and finds options that
 * reproduce a given header. TakeFormatOption handles one option per call and gathers the values in
 * FormatOptions, where the conflict checks of later calls see them. BuildHeader relies on those
 * checks having passed. DescribeHeader works by trial: it builds a header from candidate options,
 * compares all 32 bytes, and spells out the whole header when none match.
 */
#include "kvc/header_format.h"

#include <cstring>

#include "kvc/source_text.h"

namespace kv::tools {

namespace {

constexpr size_t kMaterial = 19;  // header bytes 19-29: descrambling material
constexpr size_t kMaterialSize = 11;
constexpr uint8_t kDefaultXor5 = 0xA5;
constexpr uint8_t kDefaultXorOther = 0x5A;
constexpr char kDefaultKey[] = "KelvosKey6!";

// Format 5: bytes 26-29 hold the indexes 0, 1, 2, 3, so the XOR byte is
// (h[20] | h[22]) & (h[19] | h[21]) = x & x.
std::array<uint8_t, kMaterialSize> Format5Material(uint8_t x) { return {x, x, 0, 0, 'K', 'V', 'C', 0, 1, 2, 3}; }

// Other digits: the XOR byte is h[20] | h[21]; h[21] = 0 keeps the pair from being two blanks.
std::array<uint8_t, kMaterialSize> OtherMaterial(uint8_t x) {
  std::array<uint8_t, kMaterialSize> m;
  m.fill(' ');
  // The material starts at header byte 19, so index 1 is h[20] and index 2 is h[21].
  m[1] = x;
  m[2] = 0;
  return m;
}

OptionResult Fail(std::string* error, std::string message) {
  *error = std::move(message);
  return OptionResult::kInvalid;
}

}  // namespace

OptionResult TakeFormatOption(const std::vector<std::string>& args, size_t* i, FormatOptions* o,
                              std::string* error) {
  const std::string& name = args[*i];
  // For any other word *i stays where it is, so the caller can go on to treat that word itself.
  if (name != "--format" && name != "--key" && name != "--xor" && name != "--header") return OptionResult::kNotFormat;
  if (*i + 1 >= args.size()) return Fail(error, name + " needs a value");
  const std::string& value = args[++*i];
  ++*i;
  // Covers both orders: o->header catches an option that follows --header, o->any catches one that
  // came before it.
  if (o->header || (name == "--header" && o->any)) return Fail(error, "--header goes alone");
  o->any = true;
  if (name == "--format") {
    // An empty value is refused as well, so BuildHeader can read format[0].
    if (value != "plain" && value.size() != 1) return Fail(error, "--format takes plain or one character");
    o->format = value;
  } else if (name == "--key") {
    std::array<uint8_t, kMaterialSize> key;
    if (!ParseHexBytes(value, key.size(), key.data())) return Fail(error, "--key takes 22 hexadecimal digits");
    o->key = key;
  } else if (name == "--xor") {
    uint8_t x;
    if (!ParseHexBytes(value, 1, &x)) return Fail(error, "--xor takes 2 hexadecimal digits");
    o->xorByte = x;
  } else {
    Header h;
    if (!ParseHexBytes(value, h.size(), h.data())) return Fail(error, "--header takes 64 hexadecimal digits");
    o->header = h;
  }
  if (o->key && o->xorByte) return Fail(error, "--key and --xor exclude each other");
  // The format starts out as "plain", so --key and --xor are accepted only after a --format that
  // names another one.
  if (o->format == "plain" && (o->key || o->xorByte)) return Fail(error, "--format plain takes no --key or --xor");
  if (o->format == "6" && o->xorByte) return Fail(error, "--format 6 takes a --key, not --xor");
  return OptionResult::kTaken;
}

bool ParseFormatOptions(const std::vector<std::string>& words, FormatOptions* options, std::string* error) {
  for (size_t i = 0; i < words.size();) {
    switch (TakeFormatOption(words, &i, options, error)) {
      case OptionResult::kTaken:
        break;
      // The index has not moved in this case, so words[i] is still the word to report.
      case OptionResult::kNotFormat:
        *error = "unknown option " + words[i];
        return false;
      case OptionResult::kInvalid:
        return false;
    }
  }
  return true;
}

Header BuildHeader(const FormatOptions& o) {
  // An exact header is returned untouched and the remaining fields are not looked at.
  if (o.header) return *o.header;
  Header h;
  h.fill(' ');
  // Byte 0 stays blank, the magic fills bytes 1-10, the format digit is byte 11, and the seven
  // bytes copied next fill 12-18. The material takes 19-29, which leaves bytes 30 and 31 blank.
  std::memcpy(&h[1], kMagic, 10);
  std::memcpy(&h[12], " DATEI\x1A", 7);
  bool plain = o.format == "plain";
  h[11] = static_cast<uint8_t>(plain ? '5' : o.format[0]);
  std::array<uint8_t, kMaterialSize> material;
  if (plain)
    material.fill(' ');
  else if (o.key)
    material = *o.key;
  else if (h[11] == '6')
    std::memcpy(material.data(), kDefaultKey, kMaterialSize);
  else if (h[11] == '5')
    material = Format5Material(o.xorByte.value_or(kDefaultXor5));
  else
    material = OtherMaterial(o.xorByte.value_or(kDefaultXorOther));
  std::memcpy(&h[kMaterial], material.data(), kMaterialSize);
  return h;
}

std::string DescribeHeader(const Header& h) {
  // Tested first because a plain header has digit 5 and blank material, so the candidate below
  // would match it too and add a needless --key.
  if (h == BuildHeader(FormatOptions{})) return "--format plain";
  FormatOptions o;
  o.format = std::string(1, static_cast<char>(h[11]));
  o.key.emplace();
  std::memcpy(o.key->data(), &h[kMaterial], kMaterialSize);
  // The digit becomes a word on a source line, so blanks, control characters and bytes from 0x7F
  // up cannot be written this way.
  bool printable = h[11] > ' ' && h[11] < 0x7F;
  // The comparison covers the fixed bytes too: a header that differs only in byte 31 is given as
  // --header.
  if (printable && BuildHeader(o) == h) return "--format " + o.format + " --key " + HexBytes(o.key->data(), kMaterialSize);
  return "--header " + HexBytes(h.data(), h.size());
}

}  // namespace kv::tools
