// Statements about the controls of the current window: the items of list and combo
// boxes, whether a control is enabled; and waiting for a window of another program (one
// the started program started in turn, such as a help viewer).
#include "command_table.h"
#include "controls.h"
#include "text.h"
#include "window_query.h"

namespace kvd {

namespace {

constexpr UINT kItemTimeoutMs = 2000;

bool Ask(HWND control, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* answer) {
  return SendMessageTimeoutW(control, message, wParam, lParam, SMTO_ABORTIFHUNG, kItemTimeoutMs, answer) != 0;
}

// The items of a list or combo box, read with the wide messages: the narrow ones come
// back cut when the box belongs to another program.
bool ReadItems(HWND control, std::vector<std::string>* items, std::string* error) {
  bool combo = WindowClass(control) == "ComboBox";
  UINT countMessage = combo ? CB_GETCOUNT : LB_GETCOUNT;
  UINT lengthMessage = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
  UINT textMessage = combo ? CB_GETLBTEXT : LB_GETTEXT;
  DWORD_PTR count = 0;
  if (!Ask(control, countMessage, 0, 0, &count) || static_cast<LONG_PTR>(count) < 0) {
    *error = "the control does not answer as a list";
    return false;
  }
  for (DWORD_PTR i = 0; i < count; ++i) {
    DWORD_PTR length = 0;
    if (!Ask(control, lengthMessage, i, 0, &length) || static_cast<LONG_PTR>(length) < 0) length = 0;
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!Ask(control, textMessage, i, reinterpret_cast<LPARAM>(text.data()), &copied) ||
        static_cast<LONG_PTR>(copied) < 0)
      copied = 0;
    text.resize(copied <= length ? copied : length);
    items->push_back(WideToCp1252(text));
  }
  return true;
}

HWND Control(const Session& s, const std::string& idText, std::string* error) {
  long id = 0;
  if (!ParseNumber(idText, &id)) {
    *error = "a control id is a number";
    return nullptr;
  }
  HWND control = GetDlgItem(s.window, static_cast<int>(id));
  if (!control) *error = "no control with id " + idText;
  return control;
}

std::string Listed(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : " ") + Quoted(item);
  return out.empty() ? "none" : out;
}

// expect_items ID TEXT...: the list or combo box holds exactly these items, in order.
bool ExpectItems(Session& s, const Statement& st, std::string* error) {
  if (!NeedWindow(s, error)) return false;
  HWND control = Control(s, st.args[0], error);
  std::vector<std::string> items;
  if (!control || !ReadItems(control, &items, error)) return false;
  std::vector<std::string> want(st.args.begin() + 1, st.args.end());
  if (items == want) return true;
  *error = "items are " + Listed(items) + ", expected " + Listed(want);
  return false;
}

// expect_enabled ID 0|1
bool ExpectEnabled(Session& s, const Statement& st, std::string* error) {
  if (!NeedWindow(s, error)) return false;
  HWND control = Control(s, st.args[0], error);
  if (!control) return false;
  if (st.args[1] != "0" && st.args[1] != "1") {
    *error = "expect_enabled ID 0|1";
    return false;
  }
  bool want = st.args[1] == "1";
  if ((IsWindowEnabled(control) != 0) == want) return true;
  *error = "control " + st.args[0] + (want ? " is disabled" : " is enabled");
  return false;
}

struct OtherSearch {
  DWORD driver;
  const Statement* st;
  HWND found = nullptr;
};

BOOL CALLBACK FindOther(HWND w, LPARAM param) {
  auto* search = reinterpret_cast<OtherSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  if (owner == search->driver || !IsWindowVisible(w)) return TRUE;
  auto title = search->st->options.find("title");
  auto cls = search->st->options.find("class");
  if ((title == search->st->options.end() || WindowTitle(w) == title->second) &&
      (cls == search->st->options.end() || WindowClass(w) == cls->second)) {
    search->found = w;
    return FALSE;
  }
  return TRUE;
}

// wait_other_window [title=T] [class=C] [timeout=MS]: a visible top-level window of a
// program the driver did not start; it becomes the current window, and its program is
// ended with the others at the end of the script. The current program stays.
bool WaitOtherWindow(Session& s, const Statement& st, std::string* error) {
  bool ok = true;
  int timeout = Timeout(s, st, error, &ok);
  if (!ok) return false;
  if (!st.options.count("title") && !st.options.count("class")) {
    *error = "wait_other_window needs title= or class=";
    return false;
  }
  OtherSearch search{GetCurrentProcessId(), &st};
  DWORD owner = 0;
  bool known = false;  // adopted already
  bool started = false;
  WaitUntil(timeout, [&] {
    search.found = nullptr;
    EnumWindows(FindOther, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return false;
    GetWindowThreadProcessId(search.found, &owner);
    known = started = false;
    for (const auto& p : s.processes)
      if (p->id() == owner) (p->adopted() ? known : started) = true;
    return !started;
  });
  if (!search.found || started) {
    *error = "no such window of another program within " + std::to_string(timeout) + " ms";
    return false;
  }
  if (!known) {
    auto adopted = std::make_unique<Process>();
    if (!adopted->adopt(owner, error)) return false;
    s.processes.push_back(std::move(adopted));
  }
  s.window = search.found;
  return true;
}

const Command kControlCommands[] = {
    {"expect_items", 1, 999, "", ExpectItems},
    {"expect_enabled", 2, 2, "", ExpectEnabled},
    {"wait_other_window", 0, 0, "title class timeout", WaitOtherWindow},
};

}  // namespace

bool PressableError(HWND button, std::string* error) {
  if (IsWindowEnabled(button)) return false;
  *error = "the button is disabled";
  return true;
}

std::span<const Command> ControlCommands() { return kControlCommands; }

}  // namespace kvd
