// The kept translations of argument texts (lang/translated_evaluation.h), keyed by text,
// delimiter, mode and operator mark. Entries are made once per distinct key and never
// move or go away, so translations point at each other; when the cache is full, texts
// not yet translated are evaluated as text.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/kstring.h"
#include "lang/literals.h"
#include "lang/names.h"
#include "lang/operators.h"
#include "lang/primary.h"

namespace kv {

enum class TranslationKind : uint8_t {
  Text,          // the text evaluator evaluates it
  SpanningCall,  // one function call that reads its own arguments from the argument text
  Operand,       // an operand cut off the text: an operation or a primary
};

struct TranslationKey {
  std::string_view text;
  char delimiter;
  int mode;
  bool operators;
  uint32_t hash;
};

struct Translation {
  // The key.
  KString text;
  char delimiter = ' ';
  int mode = 0;
  bool operators = false;
  uint32_t hash = 0;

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
};

class TranslationCache {
 public:
  static TranslationKey Key(std::string_view text, char delimiter, int mode, bool operators);
  const Translation* find(const TranslationKey& key) const;
  // A new entry for the key, to be filled in; null when the cache is full.
  Translation* add(const TranslationKey& key);

 private:
  static constexpr int kMaxEntries = 8192;
  static constexpr int kSlots = 2 * kMaxEntries;  // open addressing, a power of two
  static constexpr int kChunk = 128;
  Translation& entry(int32_t index) const { return chunks_[index / kChunk][index % kChunk]; }

  std::vector<int32_t> slots_;  // entry index + 1, 0 for an empty slot
  std::vector<std::unique_ptr<Translation[]>> chunks_;
  int32_t count_ = 0;
};

}  // namespace kv
