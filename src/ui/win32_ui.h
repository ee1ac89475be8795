// Shared pieces of the window side: the process's one runtime for window procedures,
// and conversions between the runtime's plain handle integers and Win32 handles.
#pragma once
#include <windows.h>

#include <cstdint>

#include "core/runtime.h"

namespace kv {

// The runtime the window procedures record into (one per process).
void BindUiRuntime(Runtime& rt);
Runtime& UiRuntime();

template <class H>
inline H As(uintptr_t handle) {
  return reinterpret_cast<H>(handle);
}

template <class H>
inline uintptr_t HandleOf(H handle) {
  return reinterpret_cast<uintptr_t>(handle);
}

// The main window while it exists, else null.
inline HWND MainWindow(const Runtime& rt) { return rt.window.created ? As<HWND>(rt.window.handle) : nullptr; }
inline HDC Primary(const Runtime& rt) { return As<HDC>(rt.output.primary); }
inline HDC Secondary(const Runtime& rt) { return As<HDC>(rt.output.secondary); }

// Performs f on both output devices, first `primary`, then `secondary`.
template <class F>
inline void OnBothDevices(const Runtime& rt, F f) {
  f(Primary(rt));
  f(Secondary(rt));
}

// Creates the main window if it does not exist yet (class, menu, output pair, cursor).
void EnsureMainWindow(Runtime& rt);
// The one message-processing pass; stops the run when the user asked for it.
void ProcessPendingMessages(Runtime& rt);
// Measures the console's character cell over its fonts.
void MeasureCell(Runtime& rt);

// Window classes: "DIALOG" at start-up, "FENSTER" with the main window.
void RegisterDialogClass();
void RegisterMainClass(const WindowState& w);
inline constexpr char kMainClass[] = "FENSTER";
inline constexpr char kDialogClass[] = "DIALOG";

// The four window procedures.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DialogModeMainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DialogBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kv
