// The system's file-open and file-save dialogs and its folder browser, asked for a path.
#include <shlobj.h>

#include "core/host.h"
#include "core/tokens.h"
#include "lang/function_results.h"
#include "lang/names.h"
#include "sys/win32/late_bound.h"
#include "ui/dialog_boxes.h"
#include "ui/model/dialog_texts.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

constexpr DWORD kOpenFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
constexpr DWORD kSaveFlags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
constexpr DWORD kFileRoom = KString::kMax + 1;  // 255 characters and the NUL

// The two char pointers are borrowed: their text must stay alive until the dialog has returned.
struct FileRequest {
  KString caption;
  const char* filter;
  KString initialName;
  DWORD flags;
  const char* defaultExtension;
};

// The chosen path, trimmed; empty after Cancel (or when the dialog could not be shown).
KString AskForFile(Runtime& rt, const FileRequest& request, BOOL(WINAPI* dialog)(LPOPENFILENAMEA)) {
  char file[kFileRoom] = "";
  // No NUL is copied; the zero-filled buffer supplies it. A name of 255 characters fills bytes 0
  // to 254 and leaves byte 255 as the terminator.
  memcpy(file, request.initialName.c_str(), static_cast<size_t>(request.initialName.size()));
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = MainWindow(rt);
  ofn.lpstrFilter = request.filter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = kFileRoom;
  ofn.lpstrTitle = request.caption.c_str();
  ofn.lpstrDefExt = request.defaultExtension;
  ofn.Flags = request.flags;
  const bool ok = dialog(&ofn) != 0;
  // Runs after OK and Cancel alike, so the area the dialog covered is redrawn at once.
  HostRepaintMainWindow(rt);
  RecordDialogEnd(rt, ok);
  return ok ? KString(Trim(file)) : KString();
}

void OpenFileFunction(Runtime& rt) {
  KString caption = TextArgument(rt, ',');
  static OpenFilter filter;  // reused
  // Arguments are consumed in source order, so the caption has to be read before this one.
  MakeOpenFilter(TextArgument(rt, ')', kRawString).view(), &filter);
  KString path = AskForFile(rt, {caption, filter.pairs.c_str(), filter.initialName, kOpenFlags, "*.*"},
                            KV_LATE_BOUND(sys::kComDlg32, GetOpenFileNameA));
  // Cancel keeps the previous value, which @LISTBOX$ also sets.
  if (!path.empty()) rt.dialogs.lastListText = path;
  ReturnText(rt, path.view());
}

void SaveFileFunction(Runtime& rt) {
  KString caption = TextArgument(rt, ',');
  KString name = TextArgument(rt, ')', kRawString);
  static std::string filter;  // reused
  MakeSaveFilter(name.view(), &filter);
  // The same argument supplies both the filter and the name first shown in the field; unlike
  // opening, saving leaves lastListText alone.
  ReturnText(rt, AskForFile(rt, {caption, filter.c_str(), name, kSaveFlags, nullptr}, KV_LATE_BOUND(sys::kComDlg32, GetSaveFileNameA)).view());
}

// The folder chosen under the computer's drives becomes the current directory; the
// result ends with "\". An item without a file-system path counts as cancelled.
void BrowseFolderFunction(Runtime& rt) {
  KString caption = TextArgument(rt, ')');
  // The static initializer runs on the first call only, so COM is initialized once however often
  // folders are browsed.
  static const bool comReady = SUCCEEDED(KV_LATE_BOUND(sys::kOle32, CoInitialize)(nullptr));
  (void)comReady;
  // If the drives folder cannot be located this stays null, and the browser then starts at the
  // desktop.
  LPITEMIDLIST root = nullptr;
  KV_LATE_BOUND(sys::kShell32, SHGetSpecialFolderLocation)(MainWindow(rt), CSIDL_DRIVES, &root);
  char name[MAX_PATH] = "";
  BROWSEINFOA info = {};
  info.hwndOwner = MainWindow(rt);
  info.pidlRoot = root;
  info.pszDisplayName = name;
  info.lpszTitle = caption.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  LPITEMIDLIST chosen = KV_LATE_BOUND(sys::kShell32, SHBrowseForFolderA)(&info);
  char path[MAX_PATH] = "";
  // The order matters: Cancel gives a null item, which must not reach the path lookup.
  const bool ok = chosen && KV_LATE_BOUND(sys::kShell32, SHGetPathFromIDListA)(chosen, path) && path[0] != '\0';
  auto* freeList = KV_LATE_BOUND(sys::kOle32, CoTaskMemFree);
  // The caller owns both item lists. CoTaskMemFree ignores null, so Cancel needs no separate
  // branch.
  freeList(chosen);
  freeList(root);
  HostRepaintMainWindow(rt);
  RecordDialogEnd(rt, ok);
  KString folder;
  if (ok) {
    SetCurrentDirectoryA(path);
    folder.assign(path, strlen(path));
    if (folder[folder.size() - 1] != '\\') folder.append('\\');
  }
  ReturnText(rt, folder.view());
}

// Each handler reads its arguments up to the closing parenthesis itself and hands back text, empty
// after Cancel.
const FunctionEntry kFileDialogFunctions[] = {
    {static_cast<uint8_t>(Fn::kOPENFILE_S), OpenFileFunction},
    {static_cast<uint8_t>(Fn::kSAVEFILE_S), SaveFileFunction},
    {static_cast<uint8_t>(Fn::kBROWSEFOLDER_S), BrowseFolderFunction},
};

}  // namespace

void RegisterFileDialogs(ValueTables& tables) { tables.functions.add(kFileDialogFunctions); }

}  // namespace kv
