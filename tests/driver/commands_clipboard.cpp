// Statements about the clipboard's text: set_clip puts a text on it as another program
// would, expect_clip waits until it holds a text, in both its Windows-1252 and its
// Unicode form.
#include <atomic>
#include <cstring>

#include "command_table.h"
#include "text.h"

namespace kvd {

namespace {

// The clipboard refuses data from an opener without a window: the driver has its own, on
// a thread of its own that answers the messages other programs' clipboard calls send
// to the owner (without an answer each of their calls would wait seconds).
DWORD WINAPI OwnerThread(void* created) {
  HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  static_cast<std::atomic<HWND>*>(created)->store(owner);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}

HWND ClipboardOwner() {
  static HWND owner = [] {
    std::atomic<HWND> created{nullptr};
    HANDLE thread = CreateThread(nullptr, 0, OwnerThread, &created, 0, nullptr);
    if (thread) CloseHandle(thread);
    WaitUntil(5000, [&] { return created.load() != nullptr; });
    return created.load();
  }();
  return owner;
}

// Opens the clipboard, waiting while another program holds it open.
bool OpenClip(int timeoutMs) {
  return WaitUntil(timeoutMs, [] { return OpenClipboard(ClipboardOwner()) != 0; });
}

bool Place(UINT format, const void* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return false;
  std::memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  if (SetClipboardData(format, block)) return true;
  GlobalFree(block);
  return false;
}

template <class Char>
bool Fetch(UINT format, std::basic_string<Char>* out) {
  out->clear();
  HANDLE block = GetClipboardData(format);
  const Char* data = block ? static_cast<const Char*>(GlobalLock(block)) : nullptr;
  if (!data) return false;
  size_t room = GlobalSize(block) / sizeof(Char), n = 0;
  while (n < room && data[n] != 0) ++n;
  out->assign(data, n);
  GlobalUnlock(block);
  return true;
}

// set_clip TEXT: the text in the text format and in the Unicode text format.
bool SetClip(Session& s, const Statement& st, std::string* error) {
  const std::string& text = st.args[0];
  const std::wstring wide = Cp1252ToWide(text);
  if (!OpenClip(s.timeoutMs)) {
    *error = "the clipboard cannot be opened";
    return false;
  }
  bool ok = EmptyClipboard() && Place(CF_TEXT, text.c_str(), text.size() + 1) &&
            Place(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  CloseClipboard();
  if (!ok) *error = "the clipboard refused the text";
  return ok;
}

// expect_clip TEXT [timeout=MS]: waits until the clipboard's text and Unicode text are TEXT.
bool ExpectClip(Session& s, const Statement& st, std::string* error) {
  bool ok = true;
  int timeout = Timeout(s, st, error, &ok);
  if (!ok) return false;
  const std::string& want = st.args[0];
  std::string text, unicode;
  bool same = WaitUntil(timeout, [&] {
    if (!OpenClipboard(ClipboardOwner())) return false;
    std::wstring wide;
    Fetch(CF_TEXT, &text);
    unicode = Fetch(CF_UNICODETEXT, &wide) ? WideToCp1252(wide) : "(none)";
    CloseClipboard();
    return text == want && unicode == want;
  });
  if (!same) *error = "the clipboard holds " + Quoted(text) + " and as Unicode " + Quoted(unicode) + ", expected " + Quoted(want);
  return same;
}

const Command kClipboardCommands[] = {
    {"set_clip", 1, 1, "", SetClip},
    {"expect_clip", 1, 1, "timeout", ExpectClip},
};

}  // namespace

std::span<const Command> ClipboardCommands() { return kClipboardCommands; }

}  // namespace kvd
