// Windows-1252, the code page of every text the runtime holds, and Unicode: the code
// point of each byte and back, and the UTF-8 form of a byte.
#pragma once
#include <cstdint>
#include <string>

namespace kv {

// The code point of a byte. The five bytes Windows-1252 leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the C1 control of the same number, as Windows maps them.
uint32_t Cp1252CodePoint(uint8_t byte);
// True for those five bytes.
bool IsUnassignedCp1252(uint8_t byte);
// The byte of a code point; false when Windows-1252 has none (unassigned controls included).
bool Cp1252ByteOf(uint32_t codePoint, uint8_t* byte);
// Writes the UTF-8 form of a byte's code point (1 to 3 bytes) and returns its length.
int EncodeCp1252AsUtf8(uint8_t byte, char out[3]);
// Appends the UTF-8 form of a byte's code point.
void AppendCp1252AsUtf8(uint8_t byte, std::string* out);

}  // namespace kv
