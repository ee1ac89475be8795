// Stored argument text → source text: the inverse of TokenizeArguments. Bytes that the
// tokenizer would read differently if shown as they are (a word that would become an
// operator, a prefix that would start a system variable, an unknown call code) are shown
// as \xHH escapes.
#pragma once
#include <string>
#include <string_view>

namespace kv::tools {

class ProgramNames;

std::string RenderArguments(std::string_view stored, const ProgramNames& names);

}  // namespace kv::tools
