#include "sys/ini_text.h"

#include "lang/names.h"

namespace kv::sys::ini {

namespace {

// One line of the text: its content without the line break, and where the next starts.
struct Line {
  size_t begin = 0, end = 0, next = 0;
};

bool NextLine(std::string_view text, size_t at, Line* line) {
  if (at >= text.size()) return false;
  size_t lf = text.find('\n', at);
  line->begin = at;
  line->next = lf == std::string_view::npos ? text.size() : lf + 1;
  line->end = lf == std::string_view::npos ? text.size() : lf;
  if (line->end > at && text[line->end - 1] == '\r') --line->end;
  return true;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperCaseChar(a[i]) != UpperCaseChar(b[i])) return false;
  return true;
}

// A section line "[name]": true and its name (up to the first "]", trimmed).
bool SectionName(std::string_view content, std::string_view* name) {
  content = Trim(content);
  if (content.empty() || content[0] != '[') return false;
  content.remove_prefix(1);
  *name = Trim(content.substr(0, content.find(']')));
  return true;
}

// An entry line "key=value" (or a key alone): its trimmed key and value.
void Entry(std::string_view content, std::string_view* key, std::string_view* value) {
  size_t eq = content.find('=');
  *key = Trim(content.substr(0, eq));
  *value = eq == std::string_view::npos ? std::string_view() : Trim(content.substr(eq + 1));
  if (value->size() >= 2 && (value->front() == '"' || value->front() == '\'') && value->back() == value->front())
    *value = value->substr(1, value->size() - 2);
}

// Walks the lines; Visit(line, content, inSection) returns false to stop. `inSection`
// tells whether the line lies in the section named `section` (its header excluded).
template <typename Visit>
void Walk(std::string_view text, std::string_view section, Visit visit) {
  bool inside = false;
  Line line;
  for (size_t at = 0; NextLine(text, at, &line); at = line.next) {
    std::string_view content = text.substr(line.begin, line.end - line.begin), name;
    bool header = SectionName(content, &name);
    if (header) inside = false;
    if (!visit(line, content, header, inside)) return;
    if (header) inside = SameName(name, section);
  }
}

}  // namespace

bool Lookup(std::string_view text, std::string_view section, std::string_view key, std::string_view* value) {
  bool found = false;
  Walk(text, section, [&](const Line&, std::string_view content, bool header, bool inside) {
    std::string_view k, v;
    if (!inside || header || Trim(content).empty()) return true;
    Entry(content, &k, &v);
    if (!SameName(k, key)) return true;
    *value = v;
    found = true;
    return false;
  });
  return found;
}

bool HasSection(std::string_view text, std::string_view section, bool orBelow) {
  bool found = false;
  Walk(text, section, [&](const Line&, std::string_view content, bool header, bool) {
    std::string_view name;
    if (!header || !SectionName(content, &name)) return true;
    found = SameName(name, section) ||
            (orBelow && name.size() > section.size() && name[section.size()] == '\\' &&
             SameName(name.substr(0, section.size()), section));
    return !found;
  });
  return found;
}

void Store(std::string& text, std::string_view section, std::string_view key, std::string_view value) {
  bool sectionFound = false, keyFound = false;
  Line target;  // the key's line, or the line after which a new entry goes
  Walk(text, section, [&](const Line& line, std::string_view content, bool header, bool inside) {
    if (header && sectionFound) return false;  // the section ended
    if (!inside) {
      std::string_view name;
      if (header && SectionName(content, &name) && SameName(name, section)) {
        sectionFound = true;
        target = line;
      }
      return true;
    }
    if (Trim(content).empty()) return true;
    std::string_view k, v;
    Entry(content, &k, &v);
    target = line;
    keyFound = SameName(k, key);
    return !keyFound;
  });
  value = Trim(value);
  std::string entry;
  if (keyFound) {
    // The key keeps its spelling and the blanks before it.
    std::string_view content(text.data() + target.begin, target.end - target.begin);
    size_t keyEnd = content.find('=');
    entry.assign(content.substr(0, keyEnd == std::string_view::npos ? content.size() : keyEnd));
    while (!entry.empty() && static_cast<unsigned char>(entry.back()) < 0x21) entry.pop_back();
    entry.append("=").append(value);
    text.replace(target.begin, target.end - target.begin, entry);
    return;
  }
  entry.append(key).append("=").append(value).append("\r\n");
  if (!sectionFound) {
    if (!text.empty() && text.back() != '\n') text.append("\r\n");
    text.append("[").append(section).append("]\r\n").append(entry);
    return;
  }
  if (target.next == target.end) {  // the last line of the text has no line break
    text.append("\r\n");
    target.next = text.size();
  }
  text.insert(target.next, entry);
}

}  // namespace kv::sys::ini
