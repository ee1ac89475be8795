// One stored line (as read from its record, mark byte included) → one source line that
// the writer compiles back into exactly the same bytes. Every candidate is compiled and
// compared; a line that has no such symbolic form is shown as a [raw] record.
#pragma once
#include <string>
#include <string_view>

namespace kv::tools {

class ProgramNames;

struct RenderedLine {
  std::string text;  // UTF-8, without indentation
  bool symbolic;     // false: the [raw] form
};

// `lineNumber` names a PROC or DEF line through `names`.
RenderedLine RenderStoredLine(std::string_view stored, int lineNumber, const ProgramNames& names);

}  // namespace kv::tools
