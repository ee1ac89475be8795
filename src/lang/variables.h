// The variable store: one table of up to 499 entries per kind, the array table with its
// four element pools, and the four unnamed DIM arrays.
//
// Every table keeps its entries in declaration order (numbered from 1) and chains the
// entries of one hash bucket from the newest to the oldest, so a lookup finds the newest
// entry of a name without comparing the others, and discarding the newest entries (a
// procedure return) only unlinks them from the front of their chains.
//
// A call opens a frame in each scalar table: the entries declared from then on are the
// frame's. A lookup that finds one of them depends on nothing but the names the frame
// declared, in their order, so it is remembered relative to the frame's start and holds
// in every frame that declared the same names, at any depth of calls.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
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

// A number for the names a frame has declared so far, in their order: `below` the
// number before `name` was declared. Every frame starts with kNoFrameNames; the same names
// in the same order give the same number (mostly: a new one when the pair was forgotten),
// and never does a number stand for other names. 0 stands for no names at all.
constexpr uint64_t kNoFrameNames = 1;
uint64_t FrameNamesAfter(uint64_t below, const VariableName& name);

// Where a table stands: its generation, which its entries up to that moment keep.
struct TableMark {
  uint64_t generation = 0;
};

// What a remembered lookup is checked against (ScalarMemo): the table's generation, the
// names of its innermost frame and where that frame starts (the value of the entry below
// its first one).
struct TableState {
  uint64_t generation = 0;
  uint64_t frameNames = kNoFrameNames;
  char* frameStart = nullptr;
};

// A table's frames: the entries declared since the innermost frame began are its own.
// A frame begins with the first name a call inside another call declares in the table
// (before that the call's lookups see the entries of the frames below); the table is told
// how many calls are open. The first frame holds the names declared outside any call and
// those of the outermost calls, which find their names at the same places every time.
template <typename Value>
class NamedTable {
 public:
  // A table whose names are never discarded has one frame.
  NamedTable() : NamedTable(kNoCalls) {}
  // The entries' room is taken at once, so that they never move (remembered lookups keep
  // their addresses), but each entry is made only when it is first declared: a program
  // touches only the pages of the entries it uses.
  explicit NamedTable(const int& openCalls) : openCalls_(openCalls) {
    entries_.reserve(kMaxVariables + 1);
    Entry& first = entries_.emplace_back();
    state_.generation = first.generation = NextTableGeneration();
    first.frameNames = kNoFrameNames;
    state_.frameStart = valueAddress(first);
  }
  NamedTable(const NamedTable&) = delete;
  NamedTable& operator=(const NamedTable&) = delete;

  int count() const { return count_; }
  const uint64_t& generation() const { return state_.generation; }
  const TableState& state() const { return state_; }
  // Adds an entry with the initial value; returns its number, 0 when the table is full.
  [[gnu::always_inline]] int declare(const VariableName& name) {
    const int number = count_ + 1;
    if (number >= made_) [[unlikely]] {
      if (number > kMaxVariables) return 0;
      makeEntry();
    }
    Entry* entries = entries_.data();
    const int calls = openCalls_;
    if (calls > frame_.calls) beginFrame(entries, number, calls);
    Entry& e = entries[number];
    // The entry last declared in this place stood on the same entries under the same
    // name (a procedure declaring its names again): the table has the names it had then,
    // and the frame too when it had the same names before.
    const uint64_t below = state_.generation;
    if (e.below != below || !(e.name == name)) [[unlikely]]
      rename(e, name, below);
    const uint64_t frameNamesBelow = state_.frameNames;
    if (e.frameNamesBelow != frameNamesBelow) [[unlikely]]
      renameFrame(e, name, frameNamesBelow);
    makeNewest(e, number, name);
    return number;
  }
  // The usual declaration, with nothing to make or rename: the entry on top was last
  // declared under the same name on the same entries and the same names of its frame (a
  // procedure declaring its names again). Declares it as declare() does and returns its
  // value; null, with nothing changed, when declare() has more to do.
  [[gnu::always_inline]] Value* redeclare(const VariableName& name) {
    const int number = count_ + 1;
    if (number >= made_) [[unlikely]]
      return nullptr;
    Entry* entries = entries_.data();
    Entry& e = entries[number];
    const int calls = openCalls_;
    const bool newFrame = calls > frame_.calls;
    const uint64_t frameNamesBelow = newFrame ? kNoFrameNames : state_.frameNames;
    if (e.below != state_.generation || e.frameNamesBelow != frameNamesBelow || !(e.name == name)) [[unlikely]]
      return nullptr;
    if (newFrame) beginFrame(entries, number, calls);
    makeNewest(e, number, name);
    return &e.value;
  }
  // The number of the newest entry of the name, 0 if there is none.
  int find(const VariableName& name) const {
    for (int n = newest_[name.hash() & kBucketMask]; n != 0; n = entries_[n].older)
      if (entries_[n].name == name) return n;
    return 0;
  }
  Value& value(int number) { return entries_[number].value; }
  const VariableName& name(int number) const { return entries_[number].name; }
  // Whether an address a lookup gave is the value of an entry of the innermost frame.
  bool inFrame(const void* address) const { return static_cast<const char*>(address) > state_.frameStart; }
  TableMark mark() const { return {state_.generation}; }
  // Discards the entries declared after `m` was taken, and the frames that held only
  // them. The caller makes sure that no entry of that moment went away since: the one on
  // top then still holds the generation it gave the table and no later one has it, so the
  // table is cut back to it, exactly as it was, and lookups remembered then hold again.
  void truncate(const TableMark& m) {
    if (state_.generation == m.generation || count_ == 0) return;
    do {
      const Entry& e = entries_[count_];
      newest_[e.name.hash() & kBucketMask] = e.older;
      state_.generation = entries_[--count_].generation;
    } while (state_.generation != m.generation && count_ > 0);
    // A frame's first entry keeps the frame below it.
    while (frame_.base >= count_ && frame_.calls > kFirstFrameCalls) {
      frame_ = entries_[static_cast<size_t>(frame_.base + 1)].frameBelow;
      state_.frameStart = valueAddress(entries_[static_cast<size_t>(frame_.base)]);
    }
    state_.frameNames = entries_[static_cast<size_t>(count_)].frameNames;
  }

 private:
  static constexpr int kBuckets = 1024;
  static constexpr uint32_t kBucketMask = kBuckets - 1;
  static constexpr int kNoCalls = 0;
  static constexpr int kFirstFrameCalls = 1;
  // A frame: the entries after `base`, declared while `calls` calls were open (the first
  // frame: up to one).
  struct Frame {
    int base = 0;
    int calls = kFirstFrameCalls;
  };
  struct Entry {
    VariableName name;
    int16_t older = 0;  // the next older entry of the same bucket
    Value value{};
    uint64_t below = 0;       // the table's generation before this entry was declared
    uint64_t generation = 0;  // and after it
    uint64_t frameNamesBelow = 0;  // its frame's names before it was declared
    uint64_t frameNames = 0;       // and after it (the first entry of a frame: of that frame)
    Frame frameBelow;              // the first entry of a frame: the frame below it
  };
  // An entry declared on other entries or under another name than before.
  [[gnu::noinline]] static void rename(Entry& e, const VariableName& name, uint64_t below) {
    e.name = name;
    e.below = below;
    e.generation = NextTableGeneration();
    e.frameNamesBelow = 0;
  }
  // An entry declared on other names of its frame than before.
  [[gnu::noinline]] static void renameFrame(Entry& e, const VariableName& name, uint64_t frameNamesBelow) {
    e.frameNamesBelow = frameNamesBelow;
    e.frameNames = FrameNamesAfter(frameNamesBelow, name);
  }
  // Entry `number`, named and placed in its frame, becomes the newest with the initial
  // value: the table takes its generation and its frame's names.
  [[gnu::always_inline]] void makeNewest(Entry& e, int number, const VariableName& name) {
    count_ = number;
    state_.generation = e.generation;
    state_.frameNames = e.frameNames;
    e.value = Value{};
    int16_t& head = newest_[name.hash() & kBucketMask];
    e.older = head;
    head = static_cast<int16_t>(number);
  }
  // The next entry, the first time the table grows to it.
  [[gnu::noinline]] void makeEntry() {
    entries_.emplace_back();
    made_ = static_cast<int>(entries_.size());
  }
  static char* valueAddress(Entry& e) { return reinterpret_cast<char*>(&e.value); }
  // Before entry `number`, the one after `count_`, is declared with `calls` calls open.
  void beginFrame(Entry* entries, int number, int calls) {
    entries[number].frameBelow = frame_;
    frame_ = {number - 1, calls};
    state_.frameNames = kNoFrameNames;
    state_.frameStart = valueAddress(entries[number - 1]);
  }

  std::vector<Entry> entries_;  // [0] unused; those ever declared
  int made_ = 1;                // entries_.size()
  std::array<int16_t, kBuckets> newest_{};
  int count_ = 0;
  TableState state_;
  const int& openCalls_;
  Frame frame_;  // the innermost
};

// The cells of all arrays of one kind. Cells are handed out consecutively and never
// reused, and they never move, so element addresses stay valid. Numbers live in one
// block, taken whole at the first reservation (its pages are touched only as cells are
// cleared) so that a cell is one step away; texts, which are large, in chunks made as
// they are needed.
template <typename Cell>
class ElementPool {
 public:
  int32_t lastUsed() const { return lastUsed_; }
  // Hands out `count` cleared cells (the caller has checked that they fit); returns the first.
  int32_t reserve(int32_t count) {
    int32_t first = lastUsed_ + 1;
    lastUsed_ += count;
    if constexpr (kOneBlock) {
      if (!block_) block_.reset(new Cell[kPoolCells]);
      for (int32_t i = first; i <= lastUsed_; ++i) block_[i] = Cell{};
    } else {
      for (int32_t c = first >> kChunkBits; c <= (lastUsed_ >> kChunkBits) && lastUsed_ >= 0; ++c)
        if (!chunks_[c]) chunks_[c] = std::make_unique<Cell[]>(kChunk);
    }
    return first;
  }
  Cell& operator[](int32_t index) {
    if constexpr (kOneBlock)
      return block_[index];
    else
      return chunks_[index >> kChunkBits][index & (kChunk - 1)];
  }

 private:
  static constexpr bool kOneBlock = std::is_arithmetic_v<Cell>;
  static constexpr int kChunkBits = 10;
  static constexpr int kChunk = 1 << kChunkBits;
  std::unique_ptr<Cell[]> block_;
  std::array<std::unique_ptr<Cell[]>, kOneBlock ? 0 : kPoolCells / kChunk> chunks_;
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
  // A numeric array's first cell, which its others follow in one block, and the shift from
  // an index to its offset in bytes; null for a string array.
  char* cells = nullptr;
  uint8_t cellShift = 0;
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
  int openCalls = 0;  // the calls whose scalars their end discards (lang/scope.h)
  NamedTable<int32_t> integers{openCalls};
  NamedTable<int32_t> longs{openCalls};
  NamedTable<double> floats{openCalls};
  NamedTable<KString> strings{openCalls};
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

// The state of the scalar table of `kind`; null for no kind.
const TableState* ScalarTableState(const VariableStore& store, VarKind kind);

// A lookup remembered: the cell found and the generation of the table it was found in;
// for a cell of the innermost frame also the frame's names and the cell's distance from
// the frame's start, which hold at every depth of a procedure's calls. A name found below
// the frame lives at one place but in another generation at every depth: the lookups of
// recent generations are kept too, each in the way its generation picks.
struct ScalarMemo {
  struct Way {
    uint64_t generation = 0;  // no table has generation 0
    void* address = nullptr;
  };
  static constexpr uint64_t kWays = 16;
  // A lookup of the frame's names: those names and the cell's distance from the
  // frame's start. The names the frame has declared up to its lookups differ as it runs:
  // kept in the way they pick.
  struct FrameWay {
    uint64_t frameNames = 0;  // no frame's names
    ptrdiff_t offset = 0;
  };
  static constexpr uint64_t kFrameWays = 4;
  std::array<FrameWay, kFrameWays> frames{};
  uint64_t generation = 0;  // the latest lookup
  void* address = nullptr;
  std::array<Way, kWays> ways{};
};
// The cell a remembered lookup gives while it holds, else null.
[[gnu::always_inline]] inline void* RememberedAddress(const ScalarMemo& memo, const TableState& table) {
  if (memo.generation == table.generation) return memo.address;
  const ScalarMemo::FrameWay& frame = memo.frames[table.frameNames & (ScalarMemo::kFrameWays - 1)];
  return frame.frameNames == table.frameNames ? table.frameStart + frame.offset : nullptr;
}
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
