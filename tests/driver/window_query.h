// Finding and reading the windows of a started program.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace kvd {

// The static control that holds a message box's body text.
constexpr int kBoxTextId = 0xFFFF;

// Visible top-level windows (owned ones included) of the process, topmost first.
std::vector<HWND> ProcessWindows(DWORD processId);
std::string WindowTitle(HWND w);
std::string WindowClass(HWND w);
// The text of the child control with this id; false if there is none.
bool ControlText(HWND parent, int id, std::string* text);
bool IsMessageBox(HWND w);
// A one-line description of the process's windows, for failure reports.
std::string DescribeWindows(DWORD processId);

}  // namespace kvd
