// Table programs in the source form, run through the whole runtime against tables in a
// fresh directory. What they print is read back from the console grid.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messages.h"
#include "dbf_fixture.h"
#include "kvc/source_compiler.h"
#include "run_fixture.h"
#include "temp_dir.h"

namespace kv::test {

// The ten customers most tests use: NAME C(20), NR N(5), NOTIZ M. In key order of NAME
// they are records 10, 6, 9, 3, 5, 2, 8, 4, 1, 7.
inline DbfImage Customers() {
  DbfImage image;
  image.version = 0x83;
  image.fields = {{"NAME", 'C', 20}, {"NR", 'N', 5}, {"NOTIZ", 'M', 10}};
  const char* names[] = {"SCHULZ", "MEYER", "KOCH",     "Obermeyer", "MEY",
                         "ALBERS", "ZANDER", "MEYERHOF", "BAUER",     "ADAM"};
  const char* numbers[] = {"   50", "   10", "   90", "   30", "   70", "   20", "  100", "   40", "   60", "   80"};
  for (int i = 0; i < 10; ++i) image.records.push_back(Record(image, {names[i], numbers[i]}));
  return image;
}

// A memo file holding no memo: block 0 with next free block 1, then the end mark.
inline std::vector<uint8_t> EmptyMemoFile() {
  std::vector<uint8_t> bytes(512, 0);
  bytes[0] = 1;
  bytes.push_back(0x1A);
  return bytes;
}

class TableProgramTest : public ::testing::Test {
 protected:
  // Runs the source; "${DIR}" in it stands for the test's directory with a trailing "/".
  RunResult Run(std::string source) {
    for (size_t at; (at = source.find("${DIR}")) != std::string::npos;) source.replace(at, 6, dir / "");
    tools::CompiledSource compiled = tools::CompileSource(source);
    for (const tools::SourceError& e : compiled.errors) ADD_FAILURE() << "line " << e.line << ": " << e.message;
    std::vector<Bytes> lines;
    for (const tools::ProgramPiece& p : compiled.pieces)
      if (p.record) lines.emplace_back(p.bytes.begin(), p.bytes.end());
    rt = std::make_unique<Runtime>();
    rt->tables.engine.today = FixedDate;
    return RunLines(*rt, lines);
  }

  // The rows printed, trailing blanks removed, up to the last row that holds text.
  std::vector<std::string> Printed() const {
    std::vector<std::string> rows;
    for (int y = 0; y < rt->console.rows(); ++y) {
      std::string row;
      for (int x = 0; x < rt->console.columns(); ++x) row += static_cast<char>(rt->console.cell(x, y));
      while (!row.empty() && row.back() == ' ') row.pop_back();
      rows.push_back(row);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  // The captions of the message boxes shown.
  static std::vector<std::string> Captions(const RunResult& run) {
    std::vector<std::string> captions;
    for (const BoxRequest& box : run.boxes) captions.push_back(box.caption);
    return captions;
  }

  void WriteTable(const std::string& name, const DbfImage& image) {
    WriteBytes(dir / name, image.bytes());
    if (image.version == 0x83) WriteBytes(dir / (name.substr(0, name.rfind('.')) + ".DBT"), EmptyMemoFile());
  }

  // The records of a table file as the engine reads them (deletion byte and fields).
  std::vector<std::string> RecordsOf(const std::string& name) {
    db::DbEngine engine;
    auto table = OpenTable(engine, dir / name);
    std::vector<std::string> records;
    for (bool read = db::Dbf_Go(*table, db::kFirst); read; read = db::Dbf_Go(*table, db::kNext))
      records.emplace_back(table->record.begin(), table->record.end());
    return records;
  }

  static std::string Message(int id, std::string_view extra = {}) {
    return std::string(MessageText(id)) + std::string(extra);
  }

  TempDir dir;
  std::unique_ptr<Runtime> rt;
};

}  // namespace kv::test
