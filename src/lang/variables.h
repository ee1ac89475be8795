// The variable store: one table of up to 499 entries per kind, the array table with its
// four element pools, and the four unnamed DIM arrays.
//
// Every table keeps its entries in declaration order (numbered from 1) and chains the
// entries of one hash bucket from the newest to the oldest, so a lookup finds the newest
// entry of a name without comparing the others, and discarding the newest entries (a
// procedure return) only unlinks them from the front of their chains.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/kstring.h"
#include "lang/names.h"

namespace kv {

constexpr int kMaxVariables = 499;
constexpr int kPoolCells = 65536;

// A number no table has had before. A table's generation stands for the names of its
// entries in their order: it takes a new one when it gains an entry, and an earlier one
// back when it comes to the very same names again (cut back to them, or the same name
// declared again on top of the same entries), so a lookup remembered with a table's
// generation stays right while the two are equal.
uint64_t NextTableGeneration();

// Where a table stands: its generation, which its entries up to that moment keep.
struct TableMark {
  uint64_t generation = 0;
};

template <typename Value>
class NamedTable {
 public:
  // The entries' room is taken at once, so that they never move (remembered lookups keep
  // their addresses), but each entry is made only when it is first declared: a program
  // touches only the pages of the entries it uses.
  NamedTable() : generation_(NextTableGeneration()) {
    entries_.reserve(kMaxVariables + 1);
    entries_.emplace_back().generation = generation_;
  }
  NamedTable(const NamedTable&) = delete;
  NamedTable& operator=(const NamedTable&) = delete;

  int count() const { return count_; }
  const uint64_t& generation() const { return generation_; }
  // Adds an entry with the initial value; returns its number, 0 when the table is full.
  [[gnu::always_inline]] int declare(const VariableName& name) {
    if (count_ >= kMaxVariables) return 0;
    int number = ++count_;
    if (number == made_) makeEntry();
    Entry& e = entries_[number];
    // The entry last declared in this place stood on the same entries under the same
    // name (a procedure declaring its names again): the table has the names it had then.
    if (e.below != generation_ || !(e.name == name)) {
      e.name = name;
      e.below = generation_;
      e.generation = NextTableGeneration();
    }
    generation_ = e.generation;
    e.value = Value{};
    int16_t& head = newest_[name.hash() & kBucketMask];
    e.older = head;
    head = static_cast<int16_t>(number);
    return number;
  }
  // The number of the newest entry of the name, 0 if there is none.
  int find(const VariableName& name) const {
    for (int n = newest_[name.hash() & kBucketMask]; n != 0; n = entries_[n].older)
      if (entries_[n].name == name) return n;
    return 0;
  }
  Value& value(int number) { return entries_[number].value; }
  const VariableName& name(int number) const { return entries_[number].name; }
  TableMark mark() const { return {generation_}; }
  // Discards the entries declared after `m` was taken. The caller makes sure that no
  // entry of that moment went away since: the one on top then still holds the generation
  // it gave the table and no later one has it, so the table is cut back to it, exactly
  // as it was, and lookups remembered then hold again.
  void truncate(const TableMark& m) {
    while (generation_ != m.generation && count_ > 0) {
      const Entry& e = entries_[count_];
      newest_[e.name.hash() & kBucketMask] = e.older;
      generation_ = entries_[--count_].generation;
    }
  }

 private:
  static constexpr int kBuckets = 1024;
  static constexpr uint32_t kBucketMask = kBuckets - 1;
  struct Entry {
    VariableName name;
    int16_t older = 0;  // the next older entry of the same bucket
    Value value{};
    uint64_t below = 0;       // the table's generation before this entry was declared
    uint64_t generation = 0;  // and after it
  };
  // The next entry, the first time the table grows to it.
  [[gnu::noinline]] void makeEntry() {
    entries_.emplace_back();
    made_ = static_cast<int>(entries_.size());
  }

  std::vector<Entry> entries_;  // [0] unused; those ever declared
  int made_ = 1;                // entries_.size()
  std::array<int16_t, kBuckets> newest_{};
  int count_ = 0;
  uint64_t generation_;
};

// The cells of all arrays of one kind. Cells are handed out consecutively and never
// reused; they live in chunks that never move, so element addresses stay valid.
template <typename Cell>
class ElementPool {
 public:
  int32_t lastUsed() const { return lastUsed_; }
  // Hands out `count` cleared cells (the caller has checked that they fit); returns the first.
  int32_t reserve(int32_t count) {
    int32_t first = lastUsed_ + 1;
    lastUsed_ += count;
    for (int32_t c = first >> kChunkBits; c <= (lastUsed_ >> kChunkBits) && lastUsed_ >= 0; ++c)
      if (!chunks_[c]) chunks_[c] = std::make_unique<Cell[]>(kChunk);
    return first;
  }
  Cell& operator[](int32_t index) { return chunks_[index >> kChunkBits][index & (kChunk - 1)]; }

 private:
  static constexpr int kChunkBits = 10;
  static constexpr int kChunk = 1 << kChunkBits;
  std::array<std::unique_ptr<Cell[]>, kPoolCells / kChunk> chunks_;
  int32_t lastUsed_ = -1;
};

// An area variable's value: the block and its highest valid offset.
struct AreaVariable {
  uint8_t* block = nullptr;
  int32_t highest = 0;
};

struct ArrayShape {
  VarKind kind = VarKind::None;
  int32_t bounds[3] = {0, 0, 0};  // highest index of each dimension
  int32_t count = 0;              // number of elements
  int32_t first = 0;              // first cell in the kind's pool
};

// One of the four unnamed arrays of DIM%, DIM&, DIM! and DIM$.
template <typename Cell>
struct DimArray {
  int32_t highest = -1;  // -1 while not dimensioned
  std::unique_ptr<Cell[]> cells;
};

// Where a value lives: a scalar, an array element or an area variable.
struct VariableCell {
  VarKind kind = VarKind::None;
  void* address = nullptr;

  bool found() const { return kind != VarKind::None; }
  int32_t& integer() const { return *static_cast<int32_t*>(address); }  // Integer and Long
  double& real() const { return *static_cast<double*>(address); }
  KString& text() const { return *static_cast<KString*>(address); }
  AreaVariable& area() const { return *static_cast<AreaVariable*>(address); }
};

struct VariableStore {
  NamedTable<int32_t> integers;
  NamedTable<int32_t> longs;
  NamedTable<double> floats;
  NamedTable<KString> strings;
  NamedTable<AreaVariable> areas;
  NamedTable<ArrayShape> arrays;

  ElementPool<int32_t> integerCells;
  ElementPool<int32_t> longCells;
  ElementPool<double> floatCells;
  ElementPool<KString> stringCells;

  DimArray<int32_t> dimIntegers;
  DimArray<int32_t> dimLongs;
  DimArray<double> dimFloats;
  DimArray<KString> dimStrings;
};

// Declares a scalar of the name's kind and returns its cell; no cell when the kind's
// table is full.
VariableCell DeclareScalar(VariableStore& store, const VariableName& name, VarKind kind);
// The newest scalar of the name in the table of `kind`.
VariableCell FindScalar(VariableStore& store, const VariableName& name, VarKind kind);

// The generation of the scalar table of `kind`; null for no kind.
const uint64_t* TableGeneration(const VariableStore& store, VarKind kind);

// A lookup remembered: the cell found and the generation of the table it was found in.
// A procedure's names live at another place at every depth of its calls, so a lookup in
// its body finds them in a different generation at every depth: the lookups of recent
// generations are kept too, each in the way its generation picks.
struct ScalarMemo {
  struct Way {
    uint64_t generation = 0;  // no table has generation 0
    void* address = nullptr;
  };
  static constexpr uint64_t kWays = 16;
  uint64_t generation = 0;  // the latest lookup
  void* address = nullptr;
  std::array<Way, kWays> ways{};
};
// FindScalar, looked up again only when the kind's table has changed since `memo` was filled.
VariableCell FindScalar(VariableStore& store, const VariableName& name, VarKind kind, ScalarMemo& memo);
// Element (i1, i2, i3) of an array; the indices must lie within the bounds.
VariableCell ElementCell(VariableStore& store, const ArrayShape& shape, const int32_t index[3]);
// The cell of that number in the pool of the kind (a kind without pool gives none).
inline VariableCell PoolCell(VariableStore& store, VarKind kind, int32_t cellIndex) {
  switch (kind) {
    case VarKind::Integer: return {kind, &store.integerCells[cellIndex]};
    case VarKind::Long: return {kind, &store.longCells[cellIndex]};
    case VarKind::Float: return {kind, &store.floatCells[cellIndex]};
    case VarKind::String: return {kind, &store.stringCells[cellIndex]};
    default: return {};
  }
}

}  // namespace kv
