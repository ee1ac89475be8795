// The kept translations of argument texts (lang/translated_evaluation.h) and statement
// targets (lang/statement_targets.h), keyed by text, delimiter, mode and operator mark. Entries are made once per distinct key and never
// move or go away, so translations point at each other; when the cache is full, texts
// not yet translated are evaluated as text.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/kstring.h"
#include "lang/literals.h"
#include "lang/names.h"
#include "lang/operators.h"
#include "lang/primary.h"
#include "lang/variables.h"

namespace kv {

enum class TranslationKind : uint8_t {
  Text,          // the text evaluator evaluates it
  SpanningCall,  // one function call that reads its own arguments from the argument text
  Operand,       // an operand cut off the text: an operation or a primary
};

struct TextKey {
  std::string_view text;
  char delimiter;
  int mode;
  bool operators;
  uint32_t hash;
};
TextKey MakeTextKey(std::string_view text, char delimiter, int mode, bool operators);
// The slot of the recent entries a text evaluated on `line` is remembered in.
inline uint32_t RecentSlot(int32_t line, size_t length, char delimiter, int mode) {
  return static_cast<uint32_t>(line) * 8u + static_cast<uint32_t>(length) * 3u +
         static_cast<uint8_t>(delimiter) * 5u + static_cast<uint32_t>(mode);
}

// What every kept entry starts with: its key.
struct KeyedText {
  KString text;
  char delimiter = ' ';
  int mode = 0;
  bool operators = false;
  uint32_t hash = 0;

  bool matches(const TextKey& key) const {
    return hash == key.hash && delimiter == key.delimiter && mode == key.mode && operators == key.operators &&
           text.view() == key.text;
  }
};

struct Translation : KeyedText {
  TranslationKind kind = TranslationKind::Text;
  // Its steps read or write the argument text, so they need the text in place.
  bool touchesArgs = true;

  // Operand: what cutting it does.
  uint8_t removed = 0;
  char found = ' ';
  bool endOfList = false;
  // An operation: the operator and the two sides (right is null when it is read from
  // whatever the left side left of the argument text).
  Operator op = Operator::None;
  const Translation* left = nullptr;
  const Translation* right = nullptr;
  // A primary. `operand` is the text the primary step reads (upper-cased unless it is a
  // string literal or a call), the translated text of a string literal, or the text of a
  // decimal literal.
  PrimaryClass primary{PrimaryKind::Decimal};
  bool named = false;  // a scalar's text is short enough for a name
  VariableName name;
  DecimalLiteral decimal;
  KString operand;
  // Where the scalar was found last; at the end, as its lookups of earlier generations
  // are seldom read.
  mutable ScalarMemo memo;
};

// Entries of one type (derived from KeyedText) by key.
template <typename Entry>
class TextCache {
 public:
  const Entry* find(const TextKey& key) const {
    if (slots_.empty()) return nullptr;
    for (uint32_t s = key.hash & (kSlots - 1);; s = (s + 1) & (kSlots - 1)) {
      const int32_t index = slots_[s];
      if (index == 0) return nullptr;
      const Entry& e = entry(index - 1);
      if (e.matches(key)) return &e;
    }
  }
  // The entry last remembered in `slot` if its key is this one: a lookup without the hash,
  // for the texts a line evaluates again and again.
  const Entry* recent(uint32_t slot, std::string_view text, char delimiter, int mode, bool operators) const {
    const Entry* e = recent_[slot & (kRecent - 1)];
    if (e && e->delimiter == delimiter && e->mode == mode && e->operators == operators && e->text.view() == text)
      return e;
    return nullptr;
  }
  void remember(uint32_t slot, const Entry* e) { recent_[slot & (kRecent - 1)] = e; }

  // A new entry for the key, to be filled in; null when the cache is full.
  Entry* add(const TextKey& key) {
    if (count_ >= kMaxEntries) return nullptr;
    if (slots_.empty()) slots_.assign(kSlots, 0);
    if (count_ % kChunk == 0) chunks_.push_back(std::make_unique<Entry[]>(kChunk));
    const int32_t index = count_++;
    Entry& e = entry(index);
    e.text.assign(key.text);
    e.delimiter = key.delimiter;
    e.mode = key.mode;
    e.operators = key.operators;
    e.hash = key.hash;
    uint32_t s = key.hash & (kSlots - 1);
    while (slots_[s] != 0) s = (s + 1) & (kSlots - 1);
    slots_[s] = index + 1;
    return &e;
  }

 private:
  static constexpr int kMaxEntries = 8192;
  static constexpr int kSlots = 2 * kMaxEntries;  // open addressing, a power of two
  static constexpr int kChunk = 128;
  static constexpr int kRecent = 1024;
  Entry& entry(int32_t index) const { return chunks_[index / kChunk][index % kChunk]; }

  std::array<const Entry*, kRecent> recent_{};
  std::vector<int32_t> slots_;  // entry index + 1, 0 for an empty slot
  std::vector<std::unique_ptr<Entry[]>> chunks_;
  int32_t count_ = 0;
};

// The target of an assignment or counter statement, as the statement cuts it off its
// text: the name before the first separator (trimmed, upper-cased) and where the value
// text lies after it.
struct TargetText : KeyedText {
  bool separated = false;  // the separator occurs
  KString name;
  bool named = false;      // the name is short enough to look up
  VariableName key;
  uint8_t valueStart = 0;
  uint8_t valueLength = 0;
  mutable ScalarMemo memo;  // at the end, as in Translation
};

struct TranslationCache {
  TextCache<Translation> evaluations;
  TextCache<TargetText> targets;
};

}  // namespace kv
