#include <gtest/gtest.h>

#include "ui/model/menu_state.h"

namespace kv {

// Eleven submenus nest, each remembering the menu that was current when it began; the
// twelfth is refused and changes nothing; closing them restores each parent in turn, and
// one ENDSUB too many is refused.
TEST(MenuState, ElevenSubmenusNestAndUnwind) {
  MenuState m;
  m.currentMenu = 100;  // the drop-down of a POPUP
  for (int level = 1; level <= 11; ++level) {
    ASSERT_EQ(OpenSubmenu(m), 0) << level;
    EXPECT_EQ(ParentMenu(m), static_cast<uintptr_t>(100 + level - 1));
    m.currentMenu = static_cast<uintptr_t>(100 + level);  // the new submenu
  }
  EXPECT_EQ(OpenSubmenu(m), kMsgMenusTooDeep);
  EXPECT_EQ(m.depth, 11);
  EXPECT_EQ(m.currentMenu, 111u);
  for (int level = 11; level >= 1; --level) {
    ASSERT_EQ(CloseSubmenu(m), 0);
    EXPECT_EQ(m.currentMenu, static_cast<uintptr_t>(100 + level - 1));
  }
  EXPECT_EQ(CloseSubmenu(m), kMsgSubmenuMissing);
  EXPECT_EQ(m.currentMenu, 100u);
  EXPECT_EQ(m.depth, 0);
}

TEST(MenuState, EndSubRightAfterPopupIsRefused) {
  MenuState m;
  m.currentMenu = 5;
  EXPECT_EQ(CloseSubmenu(m), kMsgSubmenuMissing);
  EXPECT_EQ(m.currentMenu, 5u);
}

}  // namespace kv
