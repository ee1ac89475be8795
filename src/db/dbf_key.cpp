// Key expressions: fields and "literals" joined by +, evaluated over a record image.
#include "db/dbf.h"
#include "db/names.h"

namespace kv::db {

namespace {

enum class Part { Added, Empty, Invalid };

// One part of the expression. Leading blanks are dropped from every part, the first
// included, as index creation trims its parts: " NAME" is the field NAME for both.
Part AddPart(const Table& t, std::string_view part, const uint8_t* record, KString* key) {
  part = TrimLeft(part);
  if (TrimRight(part).empty()) return Part::Empty;
  int number = FindField(t, part);
  if (number != 0) {
    key->append(reinterpret_cast<const char*>(record) + FieldOffset(t, number),
                static_cast<size_t>(FieldLength(t, number)));
    return Part::Added;
  }
  if (part.front() != '"') return Part::Invalid;
  std::string_view literal = TrimRight(part).substr(1);
  if (!literal.empty() && literal.back() == '"') literal.remove_suffix(1);
  key->append(literal);
  return Part::Added;
}

// Calls `bad` for every part that is neither field nor literal; false if there was one.
template <typename OnBadPart>
bool Evaluate(const Table& t, std::string_view expression, const uint8_t* record, KString* key, OnBadPart bad) {
  key->clear();
  bool sound = true;
  for (;;) {
    size_t plus = expression.find('+');
    std::string_view part = expression.substr(0, plus);
    if (AddPart(t, part, record, key) == Part::Invalid) {
      sound = false;
      bad(TrimLeft(part));
    }
    if (plus == std::string_view::npos) return sound;
    expression.remove_prefix(plus + 1);
  }
}

}  // namespace

KString KeyEval(Table& t, std::string_view expression) {
  KString key;
  Evaluate(t, expression, t.record.data(), &key, [&](std::string_view part) {
    KString text(expression);
    text.append(" (");
    text.append(part);
    text.append(")");
    dB_Error(t.engine, 601, text.view());
  });
  return key;
}

bool EvalKeyQuiet(const Table& t, std::string_view expression, const uint8_t* record, KString* key) {
  return Evaluate(t, expression, record, key, [](std::string_view) {});
}

}  // namespace kv::db
