#include "kvc/source_compiler.h"

#include <algorithm>

#include "core/tokens.h"
#include "kvc/cp1252.h"
#include "kvc/line_compiler.h"
#include "kvc/program_names.h"
#include "kvc/source_text.h"
#include "kvc/stored_line.h"
#include "kvc/token_lookup.h"

namespace kv::tools {

namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    // A last line without LF still counts, while a final LF adds no empty line after it: two lines
    // give two entries either way.
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The words after "# kvcwrite", or false when the line is no such note.
bool FormatOptionsOf(std::string_view line, std::vector<std::string>* words) {
  std::string_view s = Trim(line);
  if (s.empty() || s[0] != '#') return false;
  s = TrimLeft(s.substr(1));
  // The whole leading word is compared, so "# kvcwriter" is no such note. The 8 below is the
  // length of "kvcwrite".
  if (LeadingWord(s) != "kvcwrite") return false;
  s = s.substr(8);
  words->clear();
  while (!(s = TrimLeft(s)).empty()) {
    size_t n = 0;
    while (n < s.size() && !IsBlank(s[n])) ++n;
    words->emplace_back(s.substr(0, n));
    s = s.substr(n);
  }
  return true;
}

void Declare(const Declaration& d, int record, int sourceLine, ProgramNames& names, std::vector<SourceError>& errors) {
  std::string upper = Upper(d.name);
  bool added;
  // A procedure and a function may share a name: they are filed in separate maps, and each is
  // checked against its own list of reserved words.
  if (d.keyword == "PROC") {
    if (CommandCode(upper)) {
      errors.push_back({sourceLine, "PROC name \"" + d.name + "\" is a keyword"});
      return;
    }
    added = names.addProcedure(d.name, record);
  } else {
    if (FunctionCode("@" + upper)) {
      errors.push_back({sourceLine, "DEF name \"" + d.name + "\" is a built-in function"});
      return;
    }
    added = names.addFunction(d.name, record);
  }
  if (!added) errors.push_back({sourceLine, d.keyword + " \"" + d.name + "\" is defined twice"});
}

}  // namespace

CompiledSource CompileSource(std::string_view text) {
  CompiledSource result;
  std::vector<std::string_view> utf8 = SplitLines(text);
  std::vector<std::string> lines(utf8.size());
  std::vector<bool> usable(utf8.size(), true);
  ProgramNames names;

  int record = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    int sourceLine = static_cast<int>(i) + 1;
    std::string error;
    if (!Utf8ToCp1252(utf8[i], &lines[i], &error)) {
      result.errors.push_back({sourceLine, error});
      usable[i] = false;
      lines[i] = std::string(utf8[i]);  // still tells whether the line makes a record
    }
    std::vector<std::string> words;
    if (FormatOptionsOf(lines[i], &words)) {
      if (result.formatOptionsLine != 0)
        result.errors.push_back({sourceLine, "a second \"# kvcwrite\" line"});
      result.formatOptions = std::move(words);
      result.formatOptionsLine = sourceLine;
    }
    if (!MakesRecord(lines[i])) continue;
    ++record;
    Declaration d = DeclarationOf(lines[i]);
    if (!d.keyword.empty() && usable[i]) Declare(d, record, sourceLine, names, result.errors);
  }

  int endLine = 0;  // the source line of the END record: the loader reads no record after it
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!usable[i]) continue;
    int sourceLine = static_cast<int>(i) + 1;
    CompiledLine line;
    std::string error;
    if (!CompileLine(lines[i], names, &line, &error)) {
      result.errors.push_back({sourceLine, error});
      continue;
    }
    if (endLine == 0 && line.kind == CompiledLine::kRecord && EndsProgram(line.bytes))
      endLine = sourceLine;
    Declaration d = endLine != 0 ? DeclarationOf(lines[i]) : Declaration{};
    if (!d.keyword.empty())
      result.errors.push_back({sourceLine, d.keyword + " \"" + d.name + "\" comes after END in line " +
                                               std::to_string(endLine) + ": the runtime never loads it"});
    if (line.kind != CompiledLine::kNothing)
      result.pieces.push_back({line.kind == CompiledLine::kRecord, std::move(line.bytes)});
  }
  std::stable_sort(result.errors.begin(), result.errors.end(),
                   [](const SourceError& a, const SourceError& b) { return a.line < b.line; });
  return result;
}

}  // namespace kv::tools
