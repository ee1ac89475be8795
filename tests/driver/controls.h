// What the driver checks about a control before it acts on it.
#pragma once
#include <windows.h>

#include <string>

namespace kvd {

// True, with *error set, when the button cannot be pressed (it is disabled).
bool PressableError(HWND button, std::string* error);

}  // namespace kvd
