// The memory behind area variables. The runtime reserves every block here and releases
// only blocks it reserved: an area whose address a program replaced (LET) keeps that
// foreign memory untouched when freed. Language addresses are the low 32 bits of a
// pointer; an address is resolved through the runtime's own blocks first, and otherwise
// only where the system reports the memory accessible.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

// The 32-bit language address of a pointer.
inline uint32_t AddressOf(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

class AreaMemory {
 public:
  // n bytes, or null when they cannot be had. They hold whatever the memory held.
  uint8_t* reserve(uint64_t n);
  // Releases the block reserved here that starts at the address; false (nothing
  // released) for any other address.
  bool release(uint32_t address);
  // Memory at the address: `*length` is how many of the n bytes from there on are
  // accessible (all n, or fewer up to the first that is not). Null when none is.
  uint8_t* resolve(uint32_t address, uint32_t n, bool write, uint32_t* length) const;

 private:
  struct Block {
    std::unique_ptr<uint8_t[]> bytes;
    uint64_t size;
  };
  bool contains(size_t i, uint32_t address) const;

  std::vector<Block> blocks_;
  mutable size_t lastHit_ = 0;  // loops work on one block: it is looked at first
};

}  // namespace kv
