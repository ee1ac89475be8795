// The bytes of a program file: header, then each record as a length byte and its line
// scrambled (one scrambling stream over all line bytes), with file bytes in between as
// the source placed them. And the same data appended to a copy of the runtime.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "kvc/header_format.h"
#include "kvc/source_compiler.h"

namespace kv::tools {

constexpr size_t kAppendedOffsetPosition = 128;  // bytes 128-131 of the executable

std::string BuildProgramData(const Header& header, const std::vector<ProgramPiece>& pieces);

// A copy of `executable` with `program` appended and its offset written little-endian at
// bytes 128-131. An executable that already carries a program (a non-zero offset) has
// that program replaced. False with *error when the executable is too short or its
// offset points outside it.
bool AppendToExecutable(std::string_view executable, std::string_view program, std::string* out, std::string* error);

uint32_t ReadLittleEndian32(std::string_view bytes, size_t at);

}  // namespace kv::tools
