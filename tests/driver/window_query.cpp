/*
 * Lists a process's visible top-level windows and reads their titles, classes and control texts as
 * Windows-1252. Handles are gathered by an enumeration callback, and the one-line description
 * combines them with the reading functions. The title or class of a window that has closed
 * meanwhile reads as empty.
 */
#include "window_query.h"

#include "text.h"

namespace kvd {

namespace {

struct Search {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND w, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  if (owner == search->processId && IsWindowVisible(w)) search->found.push_back(w);
  // Returning FALSE would end the enumeration at the first window.
  return TRUE;
}

constexpr UINT kTextTimeoutMs = 2000;

}  // namespace

std::vector<HWND> ProcessWindows(DWORD processId) {
  Search search{processId, {}};
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string WindowTitle(HWND w) {
  wchar_t buffer[1024];
  // Longer titles are cut to 1023 characters, leaving room for the terminator.
  int n = GetWindowTextW(w, buffer, 1024);
  return WideToCp1252(std::wstring(buffer, n > 0 ? static_cast<size_t>(n) : 0));
}

std::string WindowClass(HWND w) {
  wchar_t buffer[256];
  int n = GetClassNameW(w, buffer, 256);
  return WideToCp1252(std::wstring(buffer, n > 0 ? static_cast<size_t>(n) : 0));
}

bool ControlText(HWND parent, int id, std::string* text) {
  HWND control = GetDlgItem(parent, id);
  if (!control) return false;
  // Another process's control answers WM_GETTEXT only when asked directly.
  wchar_t buffer[4096];
  DWORD_PTR length = 0;
  // The time limit keeps a hung program from blocking the driver; on failure *text stays
  // unchanged.
  if (!SendMessageTimeoutW(control, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                           kTextTimeoutMs, &length))
    return false;
  *text = WideToCp1252(std::wstring(buffer, length < 4096 ? length : 0));
  return true;
}

// #32770 is the class of every standard dialog, so the body control is needed to tell a message
// box apart.
bool IsMessageBox(HWND w) { return WindowClass(w) == "#32770" && GetDlgItem(w, kBoxTextId) != nullptr; }

std::string DescribeWindows(DWORD processId) {
  std::vector<HWND> windows = ProcessWindows(processId);
  if (windows.empty()) return "no window open";
  std::string out = "open:";
  for (HWND w : windows) {
    out += " [" + WindowClass(w) + " " + Quoted(WindowTitle(w));
    std::string body;
    if (IsMessageBox(w) && ControlText(w, kBoxTextId, &body)) out += " body " + Quoted(body);
    out += "]";
  }
  return out;
}

}  // namespace kvd
