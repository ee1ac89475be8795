/*
 * Turns the file number at the front of the argument text into a pointer to its slot, or null
 * after a fatal error. The readers differ in whether the "#" is required and whether the pending
 * code is cleared first.
 */
#include "os/file_operands.h"

#include "core/errors.h"
#include "core/runtime.h"
#include "lang/evaluator.h"
#include "lang/names.h"

namespace kv {

namespace {

constexpr int kFileNumberExpected = 104;
constexpr int kFileNumberOutOfRange = 210;

// Removes a "#" (and blanks before it) from the front of the argument text.
bool TakeHash(KString& args) {
  const std::string_view rest = Trim(args.view());
  if (rest.empty() || rest[0] != '#') return false;
  // With "  #3" the trimmed view starts at offset 2, so three characters go and "3" remains.
  args.eraseFront(static_cast<int>(rest.data() - args.data()) + 1);
  return true;
}

FileSlot* SlotOfNumber(Runtime& rt, char delimiter) {
  const int32_t n = ReadInt(rt, delimiter);
  if (n < 1 || n > kFileSlots) {
    FatalError(rt, kFileNumberOutOfRange);
    return nullptr;
  }
  // Slot 0 is unused, so the number serves as the index without subtracting 1.
  return &rt.files.slots[static_cast<size_t>(n)];
}

}  // namespace

FileSlot* ReadSlotOperand(Runtime& rt, char delimiter, bool keepPending) {
  if (!keepPending) rt.files.pending = 0;
  if (!TakeHash(rt.interp.args)) {
    FatalError(rt, kFileNumberExpected);
    return nullptr;
  }
  return SlotOfNumber(rt, delimiter);
}

FileSlot* ReadSlotNumber(Runtime& rt, char delimiter) {
  TakeHash(rt.interp.args);
  return SlotOfNumber(rt, delimiter);
}

FileSlot* ReadSlotArgument(Runtime& rt) { return ReadSlotNumber(rt, ')'); }

bool Assigned(FileState& files, const FileSlot& slot) {
  if (!slot.name.empty()) return true;
  files.pending = kNotAssigned;
  return false;
}

}  // namespace kv
