#include "lang/random.h"

#include "core/runtime.h"
#include "core/tokens.h"
#include "sys/local_time.h"

namespace kv {

namespace {

void RandomizeStatement(Runtime& rt) {
  Randomize(rt.random, sys::UtcMillisecondsSinceMidnight());
  rt.interp.handled = true;
}

const CommandEntry kRandomCommands[] = {
    {static_cast<uint8_t>(Cmd::kRANDOMIZE), RandomizeStatement},
};

}  // namespace

void RegisterRandomCommands(CommandTable& table) { table.add(kRandomCommands); }

int32_t NextRandom(RandomGenerator& g, int32_t n) {
  g.seed = g.seed * 134775813u + 1u;
  // No number satisfies 0 <= r < n for n <= 0; such calls give 0 and still advance the
  // seed, so that the rest of the sequence does not depend on them.
  if (n <= 0) return 0;
  return static_cast<int32_t>((uint64_t{g.seed} * static_cast<uint32_t>(n)) >> 32);
}

void Randomize(RandomGenerator& g, uint32_t millisecondsSinceMidnight) { g.seed = millisecondsSinceMidnight; }

}  // namespace kv
