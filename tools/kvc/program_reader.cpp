#include "kvc/program_reader.h"

#include <cstring>

#include "core/loader.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/scramble.h"
#include "core/tokens.h"
#include "kvc/line_renderer.h"
#include "kvc/program_image.h"
#include "kvc/program_names.h"
#include "kvc/source_text.h"
#include "kvc/stored_line.h"
#include "sys/file.h"

namespace kv::tools {

namespace {

constexpr size_t kBytesPerTailLine = 32;
constexpr int kIndent = 2;

// The comparison starts at offset + 1, so the first header byte may have any value. The size test
// has to come first to keep the comparison inside the file.
bool HeaderAt(std::string_view file, size_t offset) {
  return offset + kHeaderSize <= file.size() && std::memcmp(file.data() + offset + 1, kMagic, 10) == 0;
}

// Procedures and user functions get names from their line numbers.
ProgramNames NameLines(const std::vector<std::string>& records) {
  ProgramNames names;
  for (size_t i = 0; i < records.size(); ++i) {
    int n = static_cast<int>(i) + 1;
    std::string_view line = WithoutMark(records[i]);
    // Only a line that is exactly this one byte is named; a longer line starting with it gets no
    // procedure name.
    if (line == std::string_view("\x8F", 1)) names.addProcedure("P" + std::to_string(n), n);
    if (line.size() > kDefinitionSkip && static_cast<uint8_t>(line[0]) == uint8_t(Cmd::kDEF))
      names.addFunction("FN" + std::to_string(n), n);
  }
  return names;
}

// Renders every record; a PROC or DEF line that has to be shown raw loses its name, and
// the lines are rendered again without it.
std::vector<RenderedLine> RenderRecords(const std::vector<std::string>& records) {
  ProgramNames names = NameLines(records);
  // Lines rendered before a removal may still use the lost name, so the whole set is rendered
  // again. Each repeat follows at least one removal and no name is added here, so the loop ends.
  for (;;) {
    std::vector<RenderedLine> lines;
    bool renamed = false;
    for (size_t i = 0; i < records.size(); ++i) {
      int n = static_cast<int>(i) + 1;
      lines.push_back(RenderStoredLine(records[i], n, names));
      if (lines.back().symbolic) continue;
      if (!names.procedureAt(n).empty() || !names.functionAt(n).empty()) {
        names.removeProcedureAt(n);
        names.removeFunctionAt(n);
        renamed = true;
      }
    }
    if (!renamed) return lines;
  }
}

// Block depth for indentation: the line's own depth, and the change after it.
void Indentation(uint8_t token, int* depth, int* own) {
  // A closing token without an opener leaves the depth at 0; a negative depth would become a huge
  // count when the caller casts the indent to size_t.
  switch (token) {
    case uint8_t(Cmd::kENDIF):
    case uint8_t(Cmd::kENDWHILE):
    case uint8_t(Cmd::kENDPROC):
      *depth = *depth > 0 ? *depth - 1 : 0;
      *own = *depth;
      return;
    case uint8_t(Cmd::kELSE):
    case uint8_t(Cmd::kELSEIF):
      *own = *depth > 0 ? *depth - 1 : 0;
      // The depth itself stays, so IF, body, ELSE, body, ENDIF get the own depths 0, 1, 0, 1, 0.
      return;
    case uint8_t(Cmd::kIF):
    case uint8_t(Cmd::kIFNOT):
    case uint8_t(Cmd::kWHILE):
    case uint8_t(Cmd::kWHILENOT):
    case uint8_t(Cmd::kPROC):
      *own = (*depth)++;
      return;
    default:
      *own = *depth;
  }
}

std::string Notes(std::string_view file, const ProgramFileParts& parts) {
  std::string notes = "# kvcwrite " + DescribeHeader(parts.header) + "\n";
  LineScrambler scrambler(parts.header.data());
  if (scrambler.cipherActive())
    notes += "# lines enciphered: Blowfish CFB-8, key = header bytes 19-29\n";
  else if (uint8_t x = scrambler.xorByte())
    notes += "# lines XORed with 0x" + HexBytes(&x, 1) + "\n";
  else
    notes += "# lines stored in plain\n";
  scrambler.clear();
  if (parts.appended)
    notes += "# appended to an executable, program data from offset " + std::to_string(parts.headerOffset) +
             ": write with --append RUNTIME.EXE\n";
  sys::MemorySource source(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  Program program;
  // The loader runs only for its verdict: the loaded program is dropped, and a rejection adds a
  // note without stopping the rendering.
  LoadOutcome outcome = ReadProgram(source, parts.headerOffset, program);
  if (!outcome.ok())
    notes += "# the runtime rejects this file: message " + std::to_string(outcome.message) + " \"" +
             RenderText(MessageText(outcome.message), true) + "\"\n";
  return notes;
}

}  // namespace

bool SplitProgramFile(std::string_view file, ProgramFileParts* parts, std::string* error) {
  *parts = ProgramFileParts{};
  if (!HeaderAt(file, 0)) {
    uint32_t offset = file.size() >= kAppendedOffsetPosition + 4 ? ReadLittleEndian32(file, kAppendedOffsetPosition) : 0;
    if (offset == 0 || !HeaderAt(file, offset)) {
      *error = "no program header (neither at the start nor at the offset stored at byte 128)";
      return false;
    }
    parts->headerOffset = offset;
    parts->appended = true;
  }
  std::memcpy(parts->header.data(), file.data() + parts->headerOffset, kHeaderSize);
  LineScrambler scrambler(parts->header.data());
  size_t pos = parts->headerOffset + kHeaderSize;
  while (pos < file.size()) {
    size_t length = static_cast<uint8_t>(file[pos]);
    if (pos + 1 + length > file.size()) break;  // a record cut short: shown as bytes
    std::string line(file.substr(pos + 1, length));
    scrambler.descramble(reinterpret_cast<uint8_t*>(line.data()), line.size());
    pos += 1 + length;
    bool end = EndsProgram(line);
    parts->records.push_back(std::move(line));
    if (end) break;
  }
  scrambler.clear();
  parts->tail = std::string(file.substr(pos));
  return true;
}

bool ReadProgramSource(std::string_view file, std::string* text, std::string* error) {
  ProgramFileParts parts;
  if (!SplitProgramFile(file, &parts, error)) return false;
  *text = Notes(file, parts);
  std::vector<RenderedLine> lines = RenderRecords(parts.records);
  int depth = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    int own = 0;
    Indentation(TokenOf(parts.records[i]), &depth, &own);
    if (!lines[i].text.empty()) text->append(static_cast<size_t>(own * kIndent), ' ');
    text->append(lines[i].text);
    text->push_back('\n');
  }
  std::string_view tail = parts.tail;
  for (size_t at = 0; at < tail.size(); at += kBytesPerTailLine) {
    std::string chunk = EscapeEdgeBlanks(RenderText(tail.substr(at, kBytesPerTailLine), false), true, true);
    text->append("[bytes] " + chunk + "\n");
  }
  return true;
}

}  // namespace kv::tools
