// Statements about windows: waiting for them, reading their texts, pressing buttons,
// closing, covering with another window.
#include <cctype>

#include "capture.h"
#include "command_table.h"
#include "controls.h"
#include "text.h"
#include "window_query.h"

namespace kvd {

namespace {

struct ButtonName {
  const char* name;
  int id;
};

// Names are in upper case because Press converts its argument with Upper before comparing.
constexpr ButtonName kButtons[] = {
    {"OK", IDOK},         {"CANCEL", IDCANCEL}, {"ABORT", IDABORT}, {"RETRY", IDRETRY},
    {"IGNORE", IDIGNORE}, {"YES", IDYES},       {"NO", IDNO},       {"CLOSE", 8},
    {"HELP", 9},          {"TRYAGAIN", 10},     {"CONTINUE", 11},
};

// The cast to unsigned char matters for Windows-1252 letters above 0x7F: as negative values they
// would be outside what toupper accepts.
std::string Upper(std::string t) {
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

// Waits for a visible window of the current program that is not an answered message box
// and passes the test; it becomes the current window.
template <class Test>
bool WaitForWindow(Session& s, const Statement& st, const char* what, Test test, std::string* error) {
  bool ok = true;
  int timeout = Timeout(s, st, error, &ok);
  if (!ok || !NeedProcess(s, error)) return false;
  HWND found = nullptr;
  bool ended = false;
  // Each round looks at the windows before it asks whether the program still runs, so a matching
  // window wins over an exit noticed later. An ended program stops the wait at once instead of
  // using up the timeout.
  WaitUntil(timeout, [&] {
    for (HWND w : ProcessWindows(s.process->id()))
      if (!s.answered.count(w) && test(w)) {
        found = w;
        return true;
      }
    ended = !s.process->running();
    return ended;
  });
  if (found) {
    s.window = found;
    return true;
  }
  DWORD code = 0;
  // The wait of 0 ms only fetches the exit code, as the program is already known to have ended.
  if (ended && s.process->waitExit(0, &code))
    *error = std::string("program ended with exit code ") + std::to_string(static_cast<long>(code)) +
             " before " + what + " appeared";
  else
    *error = std::string("no ") + what + " within " + std::to_string(timeout) + " ms; " +
             DescribeWindows(s.process->id());
  return false;
}

// wait_window [title=T] [class=C] [timeout=MS]
bool WaitWindow(Session& s, const Statement& st, std::string* error) {
  // Each option narrows the choice and must match exactly. With neither given, the first visible
  // window that was not answered is taken.
  auto title = st.options.find("title");
  auto cls = st.options.find("class");
  return WaitForWindow(
      s, st, "matching window",
      [&](HWND w) {
        return (title == st.options.end() || WindowTitle(w) == title->second) &&
               (cls == st.options.end() || WindowClass(w) == cls->second);
      },
      error);
}

// wait_box [timeout=MS]: a box that press has answered does not count, so two boxes in a row need
// a press between their waits.
bool WaitBox(Session& s, const Statement& st, std::string* error) {
  return WaitForWindow(s, st, "message box", IsMessageBox, error);
}

// A text the program shows may lag behind the input that changes it (typed keys pass
// through the X server first when the machine is busy): it is read again for a short
// while before it counts as wrong.
constexpr int kTextLagMs = 2000;

template <class Read>
bool Compare(const char* what, Read read, const std::string& want, std::string* error) {
  std::string got;
  WaitUntil(kTextLagMs, [&] { return read(&got) && got == want; });
  if (got == want) return true;
  *error = std::string(what) + " is " + Quoted(got) + ", expected " + Quoted(want);
  return false;
}

// Reads the current window's title.
auto TitleOf(const Session& s) {
  return [&s](std::string* t) {
    *t = WindowTitle(s.window);
    return true;
  };
}

bool ExpectTitle(Session& s, const Statement& st, std::string* error) {
  return NeedWindow(s, error) && Compare("title", TitleOf(s), st.args[0], error);
}

bool ExpectControlText(Session& s, int id, const std::string& want, std::string* error) {
  std::string text;
  if (!ControlText(s.window, id, &text)) {
    *error = "no control with id " + std::to_string(id);
    return false;
  }
  return Compare("text", [&](std::string* t) { return ControlText(s.window, id, t); }, want, error);
}

// expect_text TEXT [id=N]: without an id, the current window's own text.
bool ExpectText(Session& s, const Statement& st, std::string* error) {
  long id = 0;
  if (!NeedWindow(s, error)) return false;
  if (!st.options.count("id"))
    return Compare("text", TitleOf(s), st.args[0], error);
  return NumberOption(st, "id", 0, &id, error) && ExpectControlText(s, static_cast<int>(id), st.args[0], error);
}

// expect_body TEXT: compares the message text of a box, read from the control with the id
// kBoxTextId.
bool ExpectBody(Session& s, const Statement& st, std::string* error) {
  return NeedWindow(s, error) && ExpectControlText(s, kBoxTextId, st.args[0], error);
}

// press BUTTON: a button name (OK, Cancel, Yes, …) or a control id.
bool Press(Session& s, const Statement& st, std::string* error) {
  if (!NeedWindow(s, error)) return false;
  // -1 means that no name matched; only then is the argument read as a number. So "yes" and "6"
  // both end up as IDYES.
  long id = -1;
  std::string name = Upper(st.args[0]);
  for (const ButtonName& b : kButtons)
    if (name == b.name) id = b.id;
  if (id < 0 && !ParseNumber(st.args[0], &id)) {
    *error = "unknown button " + st.args[0];
    return false;
  }
  HWND button = GetDlgItem(s.window, static_cast<int>(id));
  if (!button) {
    *error = "the window has no button " + st.args[0];
    return false;
  }
  // True means that the button cannot be pressed, with *error already filled in.
  if (PressableError(button, error)) return false;
  // An answered box can stay visible for a moment. Without this entry the next wait_box could find
  // the same box again and take it for a new one.
  if (IsMessageBox(s.window)) s.answered.insert(s.window);
  // This is the message a clicked button sends its parent: the id in the low word, BN_CLICKED in
  // the high word, and the button's handle. It is posted, not sent, because a handler that opens a
  // modal box would otherwise block the driver until that box is closed.
  PostMessageW(s.window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  return true;
}

// close: returns once WM_CLOSE is posted, without waiting for the window to go. The program may
// still ask a question or refuse, and s.window stays set.
bool Close(Session& s, const Statement&, std::string* error) {
  if (!NeedWindow(s, error)) return false;
  PostMessageW(s.window, WM_CLOSE, 0, 0);
  return true;
}

// cover [RRGGBB]: lays a window of the driver's own (default colour 123456) over the
// current window's client area.
bool CoverWindow(Session& s, const Statement& st, std::string* error) {
  COLORREF colour = RGB(0x12, 0x34, 0x56);
  if (!st.args.empty() && !ParseColour(st.args[0], &colour)) {
    *error = "cover [RRGGBB]";
    return false;
  }
  return NeedWindow(s, error) && s.cover.show(s.window, colour, error);
}

// uncover: takes the covering window away again.
bool Uncover(Session& s, const Statement&, std::string* error) {
  // Checked first because Cover::remove does nothing without a window, and a script's stray
  // uncover would pass unnoticed.
  if (!s.cover.shown()) {
    *error = "nothing is covered";
    return false;
  }
  s.cover.remove();
  // Gives the program time to repaint the uncovered area before the next statement looks at it.
  Settle(s);
  return true;
}

const Command kWindowCommands[] = {
    {"wait_window", 0, 0, "title class timeout", WaitWindow},
    {"wait_box", 0, 0, "timeout", WaitBox},
    {"expect_title", 1, 1, "", ExpectTitle},
    {"expect_text", 1, 1, "id", ExpectText},
    {"expect_body", 1, 1, "", ExpectBody},
    {"press", 1, 1, "", Press},
    {"close", 0, 0, "", Close},
    {"cover", 0, 1, "", CoverWindow},
    {"uncover", 0, 0, "", Uncover},
};

}  // namespace

std::span<const Command> WindowCommands() { return kWindowCommands; }

}  // namespace kvd
