/*
 * Keeps the parents of nested submenus on a stack; depth is raised before storing, so these
 * functions never write slot 0.
 */
#include "ui/model/menu_state.h"

namespace kv {

int OpenSubmenu(MenuState& m) {
  if (m.depth >= MenuState::kMaxDepth) return kMsgMenusTooDeep;
  m.parentStack[++m.depth] = m.currentMenu;
  return 0;
}

uintptr_t ParentMenu(const MenuState& m) { return m.parentStack[m.depth]; }

int CloseSubmenu(MenuState& m) {
  if (m.depth < 1) return kMsgSubmenuMissing;
  m.currentMenu = m.parentStack[m.depth--];
  return 0;
}

}  // namespace kv
