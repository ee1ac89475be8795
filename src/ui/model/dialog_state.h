// What the standard dialogs leave behind for the program: how the last one ended and
// the texts and index it was confirmed with.
#pragma once
#include <cstdint>

#include "core/kstring.h"

namespace kv {

struct DialogState {
  int32_t dialogResult = 0;  // 1 OK, 2 Cancel, or the message box's button
  KString lastListText;      // the entry of the last list dialog, the file of the open dialog
  KString lastInputText;     // the text last confirmed in the input dialog
  int32_t lastListIndex = -1;  // the entry last selected in the list dialog, -1 for none
};

inline constexpr int32_t kDialogOk = 1;
inline constexpr int32_t kDialogCancelled = 2;

}  // namespace kv
