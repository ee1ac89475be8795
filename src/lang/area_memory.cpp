/*
 * Owns the reserved blocks in one list and maps 32-bit addresses back to bytes. A block enters the
 * list in reserve and leaves it in release; resolve searches the list before it asks the system
 * about an address.
 */
#include "lang/area_memory.h"

#include <new>

#include "sys/memory_access.h"

namespace kv {

uint8_t* AreaMemory::reserve(uint64_t n) {
  if (n > SIZE_MAX) return nullptr;
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[static_cast<size_t>(n)]);
  if (!bytes) return nullptr;
  uint8_t* block = bytes.get();
  blocks_.push_back({std::move(bytes), n});
  return block;
}

bool AreaMemory::release(uint32_t address) {
  for (size_t i = 0; i < blocks_.size(); ++i) {
    if (AddressOf(blocks_[i].bytes.get()) != address) continue;
    // The last block fills the gap, so the order changes and lastHit_ may then name another block;
    // resolve checks it again with contains before using it.
    blocks_[i] = std::move(blocks_.back());
    blocks_.pop_back();
    return true;
  }
  return false;
}

bool AreaMemory::contains(size_t i, uint32_t address) const {
  // The unsigned subtraction tests both ends at once: for a 16-byte block at 1000, address 1015
  // gives 15 and is inside, while 999 wraps to 4294967295 and is outside.
  return i < blocks_.size() && static_cast<uint32_t>(address - AddressOf(blocks_[i].bytes.get())) < blocks_[i].size;
}

uint8_t* AreaMemory::resolve(uint32_t address, uint32_t n, bool write, uint32_t* length) const {
  // Addresses do not wrap around the end of the 32-bit space.
  if (n > UINT32_MAX - address) n = UINT32_MAX - address;
  if (!contains(lastHit_, address))
    for (lastHit_ = 0; lastHit_ < blocks_.size() && !contains(lastHit_, address);) ++lastHit_;
  if (lastHit_ < blocks_.size()) {
    const Block& b = blocks_[lastHit_];
    const uint64_t offset = static_cast<uint32_t>(address - AddressOf(b.bytes.get()));
    const uint64_t room = b.size - offset;
    *length = room < n ? static_cast<uint32_t>(room) : n;
    return b.bytes.get() + offset;
  }
  uint8_t* p = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address));
  *length = static_cast<uint32_t>(sys::AccessibleLength(reinterpret_cast<uintptr_t>(p), n, write));
  return *length > 0 ? p : nullptr;
}

}  // namespace kv
