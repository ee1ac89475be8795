// The 16 parameter slots shared by procedure calls and user-defined functions: slot 0
// holds a procedure's result, slots 1-15 the arguments of the latest call.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <new>

#include "core/kstring.h"
#include "lang/result_text.h"
#include "lang/results.h"

namespace kv {

struct Runtime;

constexpr int kParameterSlots = 16;

struct ParameterSlot {
  int32_t integer = 0;
  double real = 0;
  ResultText text;  // as the result registers keep it: a number's text is made when read
};

using ParameterSlots = std::array<ParameterSlot, kParameterSlots>;

class SlotKeeper;

struct Parameters {
  ParameterSlots slots;
  int32_t argumentCount = 0;     // arguments passed by the latest procedure call
  SlotKeeper* keeper = nullptr;  // the innermost keeper open, which sees every slot write
};

// Keeps the slots as they were when it was opened, for evaluating one argument: calls
// inside the argument must not disturb the slots already filled. A slot is copied only
// when it is first written while this keeper is the innermost one, and restore() puts
// back exactly those, which leaves all 16 slots as they were without copying the
// untouched ones. The writes of an inner keeper are undone by that keeper itself.
// Closing without restore() (a run ending inside the argument) leaves the slots as the
// argument left them.
class SlotKeeper {
 public:
  explicit SlotKeeper(Parameters& p) : p_(p), outer_(p.keeper) { p.keeper = this; }
  ~SlotKeeper() { p_.keeper = outer_; }
  SlotKeeper(const SlotKeeper&) = delete;
  SlotKeeper& operator=(const SlotKeeper&) = delete;

  // Called before slot k changes.
  void keep(int k) {
    const uint32_t bit = 1u << k;
    if (kept_ & bit) return;
    kept_ |= bit;
    new (&old_[k].slot) ParameterSlot(p_.slots[static_cast<size_t>(k)]);
  }
  void restore() {
    for (uint32_t rest = kept_; rest != 0; rest &= rest - 1) {
      const int k = std::countr_zero(rest);
      p_.slots[static_cast<size_t>(k)] = old_[k].slot;
    }
    kept_ = 0;
  }

 private:
  // Room for a slot's old value, filled only when the slot is kept.
  union Kept {
    Kept() {}
    ParameterSlot slot;
  };
  Parameters& p_;
  SlotKeeper* outer_;
  uint32_t kept_ = 0;
  Kept old_[kParameterSlots];
};

// Slot k receives the integer, float and string results of an evaluation.
inline void StoreResult(const Results& r, Parameters& p, int k) {
  if (p.keeper) p.keeper->keep(k);
  ParameterSlot& slot = p.slots[static_cast<size_t>(k)];
  slot.integer = r.integer;
  slot.real = r.real;
  slot.text = r.textRegister();
}

// Evaluates one argument up to `delimiter` into slot k; calls inside the argument leave
// every slot as it was.
void EvaluateArgumentIntoSlot(Runtime& rt, char delimiter, int k);

}  // namespace kv
