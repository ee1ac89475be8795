// The table functions and commands on arbitrary argument texts, with a table open in
// slot 1 (with a memo file and an index) and a table that failed to open in slot 2:
// they must work or report, never crash or hang.
//
// Input: byte 0 picks the error mode and what runs (an expression, MAKEINDEX or
// CREATETABLE), the rest is the argument text. The process works in its own directory,
// rebuilt for every input, and only relative names are let through, so nothing outside
// it is ever touched.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "core/runtime.h"
#include "core/tokens.h"
#include "db/dbf.h"
#include "fuzz_files.h"
#include "fuzz_outside.h"
#include "lang/evaluator.h"

namespace {

using namespace kv;

void Statement(Runtime& rt, Cmd token, std::string_view args) {
  rt.interp.token = Code(token);
  rt.interp.args.assign(args);
  rt.interp.operatorMark = true;
  rt.commands[Code(token)](rt);
}

// The files of the fixture: made once with the runtime itself, then kept as bytes.
const std::map<std::string, std::string>& Fixture() {
  static const std::map<std::string, std::string> files = [] {
    fuzz::Write("KUNDEN.TXT", "NAME;C;12;\r\nNR;N;5;1\r\nDATUM;D;;\r\nNOTIZ;M;;\r\n");
    Runtime rt;
    Statement(rt, Cmd::kCREATETABLE, "\"KUNDEN.TXT\" > \"KUNDEN\"");
    Statement(rt, Cmd::kEXPRESSION, "@\xD2#1,\"KUNDEN\")");
    const char* names[] = {"MEYER", "Koch", "ADAM", "M\xFCller", "MEY"};
    for (const char* name : names) {
      rt.list.clear();
      rt.list.append(name);
      Statement(rt, Cmd::kEXPRESSION, std::string("@\xDD\"NAME\",\"") + name + "\")");
      Statement(rt, Cmd::kEXPRESSION, "@\xDD\"NR\",\"42.5\")");
      Statement(rt, Cmd::kEXPRESSION, "@\x48\"NOTIZ\")");
      Statement(rt, Cmd::kEXPRESSION, "@\xE3)");
    }
    Statement(rt, Cmd::kMAKEINDEX, "\"NAME\" > \"NAME\"");
    db::CloseAllTables(rt.tables);
    std::map<std::string, std::string> bytes;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::Directory())) {
      std::ifstream in(entry.path(), std::ios::binary);
      bytes[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return bytes;
  }();
  return files;
}

// The input runs in the fuzz directory; libFuzzer's own relative paths need the working
// directory back afterwards.
class InFuzzDirectory {
 public:
  InFuzzDirectory() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(fuzz::Directory()); }
  ~InFuzzDirectory() { std::filesystem::current_path(previous_); }
  InFuzzDirectory(const InFuzzDirectory&) = delete;
  InFuzzDirectory& operator=(const InFuzzDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

void RebuildDirectory() {
  for (const auto& entry : std::filesystem::directory_iterator(fuzz::Directory()))
    std::filesystem::remove_all(entry.path());
  for (const auto& [name, bytes] : Fixture()) fuzz::Write(name.c_str(), bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 255) return 0;
  const std::string_view args(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (args.find_first_of("/\\:") != std::string_view::npos) return 0;
  InFuzzDirectory here;
  RebuildDirectory();

  Runtime rt;
  fuzz::KeepInside(rt);
  rt.program.lines.emplace_back();
  rt.program.lines.back().length = 1;
  rt.program.lines.back().bytes[0] = Code(Cmd::kNOP);
  rt.program.operatorMark.push_back(0);
  rt.interp.lineNo = 1;
  const int32_t modes[] = {-1, 0, 1, 2};
  try {
    rt.errors.mode = -1;
    Statement(rt, Cmd::kEXPRESSION, "@\xD2#2,\"FEHLT\")");
    Statement(rt, Cmd::kEXPRESSION, "@\xD2#1,\"KUNDEN\")");
    Statement(rt, Cmd::kEXPRESSION, "@\xD8\"NAME\")");
    rt.errors.mode = modes[data[0] & 3];
    if ((data[0] & 4) != 0) Statement(rt, Cmd::kEXPRESSION, "@\xD3#2)");
    switch ((data[0] >> 3) % 3) {
      case 0: Statement(rt, Cmd::kEXPRESSION, args); break;
      case 1: Statement(rt, Cmd::kMAKEINDEX, args); break;
      default: Statement(rt, Cmd::kCREATETABLE, args); break;
    }
  } catch (const RunEnd&) {
  }
  db::CloseAllTables(rt.tables);
  return 0;
}
