// kvdrive: runs driver scripts against Win32 programs and reports PASS or FAIL for each.
//
//   kvdrive [-v] [--set NAME=VALUE]... SCRIPT...
//
// One line per script on standard output: "PASS SCRIPT" or "FAIL SCRIPT: line N: reason".
// Exit code 0 when every script passed, 1 when one failed, 2 on a usage error. Programs
// a script started are ended when the script ends.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "session.h"
#include "table.h"
#include "text.h"

namespace kvd {

namespace {

bool gVerbose = false;

void PrintUtf8(std::string line) {
  line += "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

void Print(const std::string& cp1252) { PrintUtf8(Cp1252ToUtf8(cp1252)); }

bool ReadScript(const std::string& path, std::vector<std::string>* lines) {
  FILE* f = _wfopen(Cp1252ToWide(path).c_str(), L"rb");
  if (!f) return false;
  std::string all;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) all.append(buffer, n);
  std::fclose(f);
  if (all.rfind("\xEF\xBB\xBF", 0) == 0) all.erase(0, 3);
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    lines->push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

std::string Directory(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Runs lines[first] up to lines[last] (excluded); an empty result means they passed.
// `row` names the row of a table whose body they are (empty outside tables).
std::string RunLines(Session& s, const std::vector<std::string>& lines, size_t first, size_t last,
                     const std::string& row) {
  for (size_t i = first; i < last; ++i) {
    Statement st;
    std::string error;
    std::string where = "line " + std::to_string(i + 1) + row + ": ";
    if (!ParseLine(lines[i], s.vars, &st, &error)) return where + error;
    if (st.name.empty()) continue;
    if (gVerbose) PrintUtf8("  " + Cp1252ToUtf8(where) + lines[i]);
    if (st.name == "table" && row.empty()) {
      Table table;
      size_t at = i;
      if (!ReadTable(lines, i, st, s.vars, &table, &at, &error)) return "line " + std::to_string(at + 1) + ": " + error;
      for (size_t r = 0; r < table.rows.size(); ++r) {
        for (size_t c = 0; c < table.names.size(); ++c) s.vars[table.names[c]] = table.rows[r][c];
        std::string failure = RunLines(s, lines, table.bodyFirst, table.end, " (row " + std::to_string(r + 1) + ")");
        if (!failure.empty()) return failure;
      }
      i = table.end;
      continue;
    }
    if (!RunStatement(s, st, &error)) return where + st.name + ": " + error;
  }
  return {};
}

// Runs one script; an empty result means it passed.
std::string RunScript(const std::string& path, const Variables& vars) {
  std::vector<std::string> lines;
  if (!ReadScript(path, &lines)) return "cannot read the script";
  Session s;
  s.vars = vars;
  s.dir = Directory(path);
  s.vars["DIR"] = s.dir;
  return RunLines(s, lines, 0, lines.size(), "");
}

}  // namespace

}  // namespace kvd

int main() {
  using namespace kvd;
  int argc = 0;
  LPWSTR* wargv = CommandLineToArgvW(GetCommandLineW(), &argc);
  Variables vars;
  std::vector<std::string> scripts;
  for (int i = 1; i < argc; ++i) {
    std::string arg = WideToCp1252(wargv[i]);
    if (arg == "-v") {
      gVerbose = true;
    } else if (arg == "--set" && i + 1 < argc) {
      std::string pair = WideToCp1252(wargv[++i]);
      size_t eq = pair.find('=');
      if (eq == std::string::npos) {
        Print("kvdrive: --set needs NAME=VALUE");
        return 2;
      }
      vars[pair.substr(0, eq)] = pair.substr(eq + 1);
    } else {
      scripts.push_back(arg);
    }
  }
  LocalFree(wargv);
  if (scripts.empty()) {
    Print("usage: kvdrive [-v] [--set NAME=VALUE]... SCRIPT...");
    return 2;
  }
  // A crashing program must not stop the run with a dialog of its own.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  int failed = 0;
  for (const std::string& script : scripts) {
    std::string failure = RunScript(script, vars);
    if (failure.empty()) {
      Print("PASS " + script);
    } else {
      Print("FAIL " + script + ": " + failure);
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
