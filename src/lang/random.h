// The random generator of @RND: one 32-bit seed, 0 at program start, so that a program
// that never calls RANDOMIZE draws the same numbers on every run.
#pragma once
#include <cstdint>

namespace kv {

struct RandomGenerator {
  uint32_t seed = 0;
};

// Advances the seed (seed * 134775813 + 1 mod 2^32) and returns the high 32 bits of
// seed * n: a number r with 0 <= r < n.
int32_t NextRandom(RandomGenerator& g, int32_t n);

// RANDOMIZE: the seed becomes the milliseconds since midnight, UTC.
void Randomize(RandomGenerator& g, uint32_t millisecondsSinceMidnight);

}  // namespace kv
