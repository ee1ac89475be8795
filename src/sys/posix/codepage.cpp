// The conversion between the ANSI and the OEM code page that the Windows runtime gets
// from the system under German settings (ANSI 1252, OEM 850), built in, so that the
// native host stores and converts the same bytes. Bytes below 128 are the same in both.
// A character the other code page lacks becomes its nearest look-alike, or '?', as the
// system's conversion gives it.
#include "sys/codepage.h"

#include <cstdint>

namespace kv::sys {

namespace {

constexpr uint8_t kAnsiToOem[128] = {
     63,  63,  39, 159,  34,  46, 197, 206,  94,  37,  83,  60,  79,  63,  90,  63,
     63,  39,  39,  34,  34,   7,  45,  45, 126,  84, 115,  62, 111,  63, 122,  89,
    255, 173, 189, 156, 207, 190, 221, 245, 249, 184, 166, 174, 170, 240, 169, 238,
    248, 241, 253, 252, 239, 230, 244, 250, 247, 251, 167, 175, 172, 171, 243, 168,
    183, 181, 182, 199, 142, 143, 146, 128, 212, 144, 210, 211, 222, 214, 215, 216,
    209, 165, 227, 224, 226, 229, 153, 158, 157, 235, 233, 234, 154, 237, 232, 225,
    133, 160, 131, 198, 132, 134, 145, 135, 138, 130, 136, 137, 141, 161, 140, 139,
    208, 164, 149, 162, 147, 228, 148, 246, 155, 151, 163, 150, 129, 236, 231, 152,
};

constexpr uint8_t kOemToAnsi[128] = {
    199, 252, 233, 226, 228, 224, 229, 231, 234, 235, 232, 239, 238, 236, 196, 197,
    201, 230, 198, 244, 246, 242, 251, 249, 255, 214, 220, 248, 163, 216, 215, 131,
    225, 237, 243, 250, 241, 209, 170, 186, 191, 174, 172, 189, 188, 161, 171, 187,
    166, 166, 166, 166, 166, 193, 194, 192, 169, 166, 166,  43,  43, 162, 165,  43,
     43,  45,  45,  43,  45,  43, 227, 195,  43,  43,  45,  45, 166,  45,  43, 164,
    240, 208, 202, 203, 200, 105, 205, 206, 207,  43,  43, 166,  95, 166, 204, 175,
    211, 223, 212, 210, 245, 213, 181, 254, 222, 218, 219, 217, 253, 221, 175, 180,
    173, 177,  61, 190, 182, 167, 247, 184, 176, 168, 183, 185, 179, 178, 166, 160,
};

KString Convert(const KString& s, const uint8_t (&upper)[128]) {
  KString out = s;
  char* bytes = out.data();
  for (int i = 0; i < out.size(); ++i) {
    auto byte = static_cast<uint8_t>(bytes[i]);
    if (byte >= 128) bytes[i] = static_cast<char>(upper[byte - 128]);
  }
  return out;
}

}  // namespace

KString AnsiToOemText(const KString& s) { return Convert(s, kAnsiToOem); }
KString OemToAnsiText(const KString& s) { return Convert(s, kOemToAnsi); }

}  // namespace kv::sys
