// The 32-byte program header the writer puts in front of the line records, built from the
// format options, and the same options read back from a header.
//
//   --format plain   (the default) " QWZ-KELVOS5 DATEI\x1A", blanks from byte 19 on: the
//                    blanks at bytes 20-21 store the lines in plain
//   --format 5       format digit 5; bytes 26-29 select header bytes whose combination
//                    is the XOR byte (--xor HH chooses it, default A5)
//   --format 6       format digit 6; bytes 19-29 are the Blowfish key (--key, default
//                    "KelvosKey6!"); a key whose first byte is 00 leaves the cipher off
//   --format D       any other digit: the XOR byte is byte 20 OR byte 21 (--xor, default 5A)
//   --key HEX22      bytes 19-29 exactly, for any format but plain
//   --header HEX64   all 32 header bytes exactly (alone)
// Whatever the bytes, the lines are scrambled by the runtime's own LineScrambler, so the
// loader's choice of scheme is the writer's too.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/scramble.h"

namespace kv::tools {

using Header = std::array<uint8_t, kHeaderSize>;

struct FormatOptions {
  std::string format = "plain";  // "plain" or one format character
  std::optional<std::array<uint8_t, 11>> key;
  std::optional<uint8_t> xorByte;
  std::optional<Header> header;
  bool any = false;  // at least one option was given
};

enum class OptionResult { kNotFormat, kTaken, kInvalid };
// Consumes the format option at args[*i] and its value. kInvalid (with *error) for a
// malformed value or one in conflict with an earlier option.
OptionResult TakeFormatOption(const std::vector<std::string>& args, size_t* i, FormatOptions* options,
                              std::string* error);
bool ParseFormatOptions(const std::vector<std::string>& words, FormatOptions* options, std::string* error);

Header BuildHeader(const FormatOptions& options);
// The options that rebuild this header exactly, as words for a "# kvcwrite" line.
std::string DescribeHeader(const Header& header);

}  // namespace kv::tools
