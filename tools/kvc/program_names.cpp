/*
 * Keeps two maps in step, one from upper-cased name to line and one from line to the name as
 * written, so that removal by line can also free the name.
 */
#include "kvc/program_names.h"

#include "kvc/source_text.h"

namespace kv::tools {

bool ProgramNames::add(ByName& byName, ByLine& byLine, std::string_view name, int line) {
  // A taken name leaves both maps as they were.
  if (!byName.emplace(Upper(name), line).second) return false;
  byLine[line] = std::string(name);
  return true;
}

void ProgramNames::remove(ByName& byName, ByLine& byLine, int line) {
  auto it = byLine.find(line);
  if (it == byLine.end()) return;
  byName.erase(Upper(it->second));
  byLine.erase(it);
}

int ProgramNames::lineOf(const ByName& byName, std::string_view name) {
  auto it = byName.find(Upper(name));
  return it == byName.end() ? 0 : it->second;
}

std::string ProgramNames::nameAt(const ByLine& byLine, int line) {
  auto it = byLine.find(line);
  return it == byLine.end() ? std::string() : it->second;
}

}  // namespace kv::tools
