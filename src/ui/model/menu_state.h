// The menus the program is building: the menu that receives new items and the nesting of
// submenus. The menu bar itself is the main window's own menu, so it lives and dies with
// the window. Menus are plain handle integers here.
#pragma once
#include <cstdint>

namespace kv {

struct MenuState {
  static constexpr int kMaxDepth = 11;
  uintptr_t currentMenu = 0;                     // receives ADDITEM and SEPARATOR
  uintptr_t parentStack[kMaxDepth + 1] = {};     // [1..depth]: current when each SUBPOPUP began
  uint8_t depth = 0;                             // open submenus
};

inline constexpr int kMsgSubmenuMissing = 125;   // ENDSUB without an open SUBPOPUP
inline constexpr int kMsgMenuFailed = 226;       // the system refused an append or insert
inline constexpr int kMsgMenusTooDeep = 227;     // a twelfth SUBPOPUP

// SUBPOPUP's first steps: 227 when eleven submenus are open; otherwise the current menu
// becomes the new level's parent, and 0. The caller then makes the new submenu current
// and appends it to ParentMenu.
int OpenSubmenu(MenuState& m);
uintptr_t ParentMenu(const MenuState& m);
// ENDSUB: 125 when none is open; otherwise the parent becomes current again, and 0.
int CloseSubmenu(MenuState& m);

}  // namespace kv
