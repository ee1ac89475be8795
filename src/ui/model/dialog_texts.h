// The texts the controls and standard dialogs are given and hand back: the file dialogs'
// filters, the list buffer joined into one text and a text split into lines again, and
// the window-title prefix compare.
#pragma once
#include <string>
#include <string_view>

#include "core/kstring.h"
#include "lang/list_buffer.h"

namespace kv {

// The filter of the open dialog. A text with "|" is a list description|pattern|…: it
// becomes the system's form, each "|" a NUL, ended by two NULs, and the initial file
// name is empty. Any other text is both the initial file name and the filter.
struct OpenFilter {
  std::string pairs;     // NUL-separated, double-NUL-terminated
  KString initialName;
};
// *filter is overwritten; its memory is reused.
void MakeOpenFilter(std::string_view text, OpenFilter* filter);

// The save dialog's one pattern: "*" and the extension (with its dot) of the file-name
// part of the default name, or "*." when that part has none.
KString SavePattern(std::string_view defaultName);
// The save dialog's filter: that pattern as description and as pattern. *pairs is
// overwritten; its memory is reused.
void MakeSaveFilter(std::string_view defaultName, std::string* pairs);

// The limit a window text built from the list buffer stays below.
inline constexpr size_t kListTextLimit = 63999;

// Every entry followed by CR LF. An entry that would make the text (without that entry's
// CR LF) reach kListTextLimit is left out, later shorter ones are still tried; *leftOut
// tells whether one was. *text is overwritten; its memory is reused.
void JoinEntriesForWindowText(const ListBuffer& list, std::string* text, bool* leftOut);
// The entries with CR LF between them, none after the last, for the editor dialog.
void JoinEntriesAsLines(const ListBuffer& list, std::string* text);

// Calls line(text) for each line of an edit control's text, split at CR LF (a text
// ending in CR LF has an empty last line, as the control shows it), each cut at 255
// characters. Stops when line() returns false.
template <class Line>
void ForEachLine(std::string_view text, Line line) {
  for (;;) {
    size_t end = text.find("\r\n");
    std::string_view one = text.substr(0, end);
    if (!line(KString(one))) return;
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 2);
  }
}

// ADDWINDOWTITLES: a title qualifies when it is not empty and begins with the prefix,
// compared without regard to case.
bool TitleMatches(std::string_view title, std::string_view prefix);

}  // namespace kv
