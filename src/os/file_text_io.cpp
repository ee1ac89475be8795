/*
 * Connects PRINT and INPUT to a slot's text channel. Printed items pass through a target that
 * holds the write error until the statement ends; input settles its variable first, then reads one
 * line and stores it. A channel failure ends up as the pending code.
 */
#include "os/file_text_io.h"

#include "core/runtime.h"
#include "lang/input_target.h"
#include "lang/names.h"
#include "lang/print_items.h"
#include "os/file_operands.h"

namespace kv {

namespace {

// Keeps the first failure; the items after it are still evaluated.
class FileTarget final : public PrintTarget {
 public:
  explicit FileTarget(TextChannel& channel) : channel_(channel) {}
  void write(Runtime&, std::string_view text) override { keep(channel_.write(text)); }
  void endLine(Runtime& rt) override { write(rt, "\r\n"); }
  int finish() {
    // The flush runs even after a failed write, but its error counts only when no earlier one was
    // kept.
    keep(channel_.flush());
    return error_;
  }

 private:
  void keep(int error) {
    if (error_ == 0) error_ = error;
  }
  TextChannel& channel_;
  int error_ = 0;
};

}  // namespace

bool StartsWithFileNumber(const Runtime& rt) {
  const std::string_view rest = Trim(rt.interp.args.view());
  return !rest.empty() && rest[0] == '#';
}

void PrintToFile(Runtime& rt) {
  FileSlot* slot = ReadSlotOperand(rt, ',', true);
  if (!slot) return;
  FileTarget target(slot->text);
  // Without items (as PRINT without arguments on the console) only the line break.
  if (rt.interp.args.empty())
    target.endLine(rt);
  else
    PrintItemList(rt, target);
  SetPending(rt.files, target.finish());
}

void InputFromFile(Runtime& rt) {
  FileSlot* slot = ReadSlotOperand(rt, ',', true);
  InputTarget target;
  // The variable is read before the file, so a bad operand does not use up a line.
  if (!slot || !ReadInputTarget(rt, target)) return;
  KString line;
  if (int error = slot->text.readLine(line)) {
    SetPending(rt.files, error);
    return;
  }
  StoreInputLine(rt, target, line);
}

}  // namespace kv
