// Keyboard and mouse input, sent the way a person's would arrive: to the foreground window.
#pragma once
#include <windows.h>

#include <string>

namespace kvd {

// Brings the window to the foreground; false if it did not get there.
bool Activate(HWND w);
// Types Windows-1252 text: keys of the keyboard layout where they exist, else the
// character itself; with a pace, that many milliseconds pass after each character.
void TypeText(const std::string& text, int paceMs);
// Presses one key given as NAME, a letter or digit, or vk=N, with any of the prefixes
// ctrl+, shift+, alt+ (for example "ENTER", "F5", "ctrl+C", "shift+TAB").
bool PressKey(const std::string& keyName, std::string* error);
// The key of a NAME as PressKey takes it: its virtual key and the modifier bits
// (1 shift, 2 ctrl, 4 alt).
bool ParseKeyName(const std::string& keyName, WORD* vk, int* modifiers, std::string* error);
// One press (or release) of a virtual key, and one mouse event at client coordinates.
INPUT KeyInput(WORD vk, bool up);
INPUT MouseInputAt(HWND w, int x, int y, DWORD flag);
// Clicks at the window's client coordinates with the left or right button.
void Click(HWND w, int x, int y, bool right, bool twice);

}  // namespace kvd
