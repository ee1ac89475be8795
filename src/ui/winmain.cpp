// Process entry of kelvrun.exe.
#include <windows.h>

#include <cstdlib>
#include <memory>

#include "core/interpreter.h"
#include "core/runtime.h"
#include "ui/win32_ui.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  auto rt = std::make_unique<kv::Runtime>();
  for (int i = 1; i < __argc; ++i) rt->arguments.emplace_back(__argv[i]);
  // Binding comes before any window can exist, because the window procedures fetch the runtime
  // through UiRuntime().
  kv::BindUiRuntime(*rt);
  kv::RegisterDialogClass();
  return kv::RunProgram(*rt);
}
