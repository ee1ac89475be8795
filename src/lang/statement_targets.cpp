/*
 * Finds a statement's target in two steps: a slot chosen by line number, text length and separator
 * is tried first, then the cache keyed by the text. Only a text new to both is cut, and a full
 * cache falls back to the caller's scratch target.
 */
#include "lang/statement_targets.h"

#include <cstring>

#include "core/runtime.h"
#include "lang/names.h"

namespace kv {

namespace {

// Reads t.text, which must be filled beforehand. For "X = 5" split at "=", the separator is at 2
// and the trimmed value has start 4 and length 1.
void Cut(TargetText& t, TargetSplit split) {
  const std::string_view text = t.text.view();
  size_t at = text.size();
  if (split != TargetSplit::Whole) {
    const void* found = std::memchr(text.data(), static_cast<char>(split), text.size());
    if (found) at = static_cast<size_t>(static_cast<const char*>(found) - text.data());
  }
  t.separated = at < text.size();
  t.name = NameText(text.substr(0, at));
  // False when the name does not fit the key; FindTarget then gives an empty cell without a
  // lookup.
  t.named = t.key.assign(t.name.view());
  std::string_view value = t.separated ? text.substr(at + 1) : std::string_view();
  if (split == TargetSplit::Assignment) value = Trim(value);
  t.valueStart = static_cast<uint8_t>(value.empty() ? 0 : value.data() - text.data());
  t.valueLength = static_cast<uint8_t>(value.size());
}

}  // namespace

const TargetText* KeptTarget(Runtime& rt, std::string_view text, TargetSplit split) {
  TextCache<TargetText>& cache = rt.evaluator.cache->targets;
  const TextKey key = MakeTextKey(text, static_cast<char>(split), 0, false);
  if (const TargetText* kept = cache.find(key)) return kept;
  TargetText* t = cache.add(key);
  if (t != nullptr) Cut(*t, split);
  return t;
}

const TargetText& CutTarget(Runtime& rt, TargetSplit split, TargetText& scratch) {
  const std::string_view text = rt.interp.args.view();
  TextCache<TargetText>& cache = rt.evaluator.cache->targets;
  const char separator = static_cast<char>(split);
  const uint32_t slot = RecentSlot(rt.interp.lineNo, text.size(), separator, 0);
  if (const TargetText* kept = cache.recent(slot, text, separator, 0, false)) return *kept;
  const TargetText* kept = KeptTarget(rt, text, split);
  if (kept == nullptr) {
    // The result refers to scratch here, so scratch must outlive its use.
    scratch.text.assign(text);
    Cut(scratch, split);
    return scratch;
  }
  cache.remember(slot, kept);
  return *kept;
}

VariableCell FindTarget(Runtime& rt, const TargetText& target, VarKind kind) {
  if (!target.named) return {};
  return FindScalar(rt.variables, target.key, kind, target.memo);
}

}  // namespace kv
