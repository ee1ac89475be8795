// The names a program gives its procedures and user functions. Neither is stored in the
// program file: a call holds the line number of the PROC line or of the definition line.
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace kv::tools {

class ProgramNames {
 public:
  // Names compare without regard to case. False when the name is taken.
  bool addProcedure(std::string_view name, int line) { return add(procedures_, procedureNames_, name, line); }
  bool addFunction(std::string_view name, int line) { return add(functions_, functionNames_, name, line); }
  void removeProcedureAt(int line) { remove(procedures_, procedureNames_, line); }
  void removeFunctionAt(int line) { remove(functions_, functionNames_, line); }

  // The line of a name, 0 when unknown.
  int procedureLine(std::string_view name) const { return lineOf(procedures_, name); }
  int functionLine(std::string_view name) const { return lineOf(functions_, name); }
  // The name given to a line, "" when none.
  std::string procedureAt(int line) const { return nameAt(procedureNames_, line); }
  std::string functionAt(int line) const { return nameAt(functionNames_, line); }

 private:
  using ByName = std::map<std::string, int, std::less<>>;
  using ByLine = std::map<int, std::string>;
  static bool add(ByName& byName, ByLine& byLine, std::string_view name, int line);
  static void remove(ByName& byName, ByLine& byLine, int line);
  static int lineOf(const ByName& byName, std::string_view name);
  static std::string nameAt(const ByLine& byLine, int line);

  ByName procedures_, functions_;
  ByLine procedureNames_, functionNames_;
};

}  // namespace kv::tools
