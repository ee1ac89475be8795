/*
 * Runs one script statement: the name is looked up in the modules' tables, the argument count and
 * option names are checked against the entry found, and only then is its handler called. A handler
 * can therefore index st.args up to its minArgs without a check. Option values are not checked
 * here; handlers pass them to the number helpers below.
 */
#include <cstdlib>
#include <sstream>

#include "command_table.h"
#include "text.h"
#include "window_query.h"

namespace kvd {

namespace {

constexpr DWORD kSettleMs = 2000;
constexpr DWORD kPaintMs = 50;

// The pointer leads into the module's own table, not to a copy; the first table with the name
// wins.
const Command* Find(const std::string& name) {
  for (auto table : {ProgramCommands(), WindowCommands(), InputCommands(), PixelCommands(), ControlCommands(), HoldCommands(),
                     ClipboardCommands(), OutsideCommands(), FileCommands(), FrameCommands()})
    for (const Command& c : table)
      if (name == c.name) return &c;
  return nullptr;
}

bool KnownOption(const Command& c, const std::string& key) {
  std::istringstream words(c.options);
  std::string word;
  while (words >> word)
    if (word == key) return true;
  return false;
}

}  // namespace

bool ParseNumber(const std::string& text, long* value) {
  if (text.empty()) return false;
  // Base 0 lets the prefix choose: "0x10" gives 16, "010" gives 8. "12a" stops at the a and fails,
  // though *value is already 12.
  char* end = nullptr;
  *value = std::strtol(text.c_str(), &end, 0);
  return *end == '\0';
}

bool NumberOption(const Statement& st, const char* key, long fallback, long* value, std::string* error) {
  auto it = st.options.find(key);
  if (it == st.options.end()) {
    *value = fallback;
    return true;
  }
  if (ParseNumber(it->second, value)) return true;
  *error = std::string(key) + "= needs a number";
  return false;
}

int Timeout(const Session& s, const Statement& st, std::string* error, bool* ok) {
  // Stays 0 when timeout= is malformed, so callers must test *ok before using the result.
  long ms = 0;
  *ok = NumberOption(st, "timeout", s.timeoutMs, &ms, error);
  return static_cast<int>(ms);
}

std::string Resolve(const Session& s, const std::string& path) {
  // A drive letter alone is enough: "C:a.bmp" is left as it is.
  bool absolute = (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
  return absolute || s.dir.empty() ? path : s.dir + "\\" + path;
}

bool NeedProcess(const Session& s, std::string* error) {
  if (s.process) return true;
  *error = "no program started";
  return false;
}

bool NeedWindow(const Session& s, std::string* error) {
  if (s.window && IsWindow(s.window)) return true;
  *error = s.window ? "the window is gone" : "no window chosen (wait_window or wait_box first)";
  return false;
}

void Settle(const Session& s) {
  if (s.process && s.process->running()) WaitForInputIdle(s.process->handle(), kSettleMs);
  // WaitForInputIdle reports only the first idle state after start, so later statements rely on
  // this pause.
  Sleep(kPaintMs);
}

bool RunStatement(Session& s, const Statement& st, std::string* error) {
  const Command* c = Find(st.name);
  if (!c) {
    *error = "unknown statement " + st.name;
    return false;
  }
  int n = static_cast<int>(st.args.size());
  if (n < c->minArgs || n > c->maxArgs) {
    *error = st.name + " takes " + std::to_string(c->minArgs) +
             (c->maxArgs == c->minArgs ? "" : " to " + std::to_string(c->maxArgs)) + " arguments";
    return false;
  }
  for (const auto& [key, value] : st.options)
    if (!KnownOption(*c, key)) {
      *error = st.name + " has no option " + key + "=";
      return false;
    }
  return c->run(s, st, error);
}

}  // namespace kvd
