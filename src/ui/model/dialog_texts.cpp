/*
 * Builds the filter strings of the file dialogs, joins list entries into one text and compares
 * title prefixes. The functions share no state; those with an output pointer clear or overwrite it
 * first, so a buffer can be reused between calls.
 */
#include "ui/model/dialog_texts.h"

#include "lang/names.h"

namespace kv {

void MakeOpenFilter(std::string_view text, OpenFilter* f) {
  f->pairs.assign(text);
  f->initialName.clear();
  if (text.find('|') == std::string_view::npos) {
    f->initialName.assign(text);
    f->pairs.push_back('\0');
  } else {
    // This extra bar becomes the last item's NUL: "A|*.a" ends as A, NUL, *.a, NUL, NUL.
    f->pairs.push_back('|');
    for (char& c : f->pairs)
      if (c == '|') c = '\0';
  }
  // The list ends with an empty string: the NUL after the last item and one more.
  f->pairs.push_back('\0');
}

KString SavePattern(std::string_view defaultName) {
  // Cutting the folder off first keeps a dot in a folder name from counting as an extension:
  // "a.b\c" gives "*.", not "*.b\c".
  size_t nameStart = defaultName.find_last_of("\\/:");
  std::string_view name = nameStart == std::string_view::npos ? defaultName : defaultName.substr(nameStart + 1);
  size_t dot = name.rfind('.');
  KString pattern("*");
  pattern.append(dot == std::string_view::npos ? std::string_view(".") : name.substr(dot));
  return pattern;
}

void MakeSaveFilter(std::string_view defaultName, std::string* pairs) {
  KString pattern = SavePattern(defaultName);
  pairs->clear();
  for (int i = 0; i < 2; ++i) {
    pairs->append(pattern.view());
    pairs->push_back('\0');
  }
  pairs->push_back('\0');
}

void JoinEntriesForWindowText(const ListBuffer& list, std::string* text, bool* leftOut) {
  text->clear();
  *leftOut = false;
  for (int i = 0; i < list.count(); ++i) {
    std::string_view entry = list.at(i).view();
    if (text->size() + entry.size() >= kListTextLimit) {
      *leftOut = true;
      continue;
    }
    text->append(entry);
    text->append("\r\n");
  }
}

void JoinEntriesAsLines(const ListBuffer& list, std::string* text) {
  text->clear();
  for (int i = 0; i < list.count(); ++i) {
    if (i) text->append("\r\n");
    text->append(list.at(i).view());
  }
}

bool TitleMatches(std::string_view title, std::string_view prefix) {
  // An empty title fails even against an empty prefix; the length test keeps title[i] in range.
  if (title.empty() || title.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (UpperCaseChar(title[i]) != UpperCaseChar(prefix[i])) return false;
  return true;
}

}  // namespace kv
