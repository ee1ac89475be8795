#include "lang/translation_cache.h"

#include <cstring>

#include "lang/evaluator.h"

namespace kv {

namespace {

bool SameKey(const Translation& t, const TranslationKey& key) {
  return t.hash == key.hash && t.delimiter == key.delimiter && t.mode == key.mode && t.operators == key.operators &&
         t.text.view() == key.text;
}

}  // namespace

EvaluatorState::EvaluatorState() : cache(std::make_unique<TranslationCache>()) {}
EvaluatorState::~EvaluatorState() = default;

TranslationKey TranslationCache::Key(std::string_view text, char delimiter, int mode, bool operators) {
  // Eight bytes at a time: the hash is taken on every evaluation.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(static_cast<uint8_t>(delimiter)) << 8) ^
               (static_cast<uint64_t>(static_cast<uint32_t>(mode)) << 16) ^ (operators ? 1u : 0u) ^
               (static_cast<uint64_t>(text.size()) << 48);
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  if (i < text.size()) {
    uint64_t w = 0;
    std::memcpy(&w, text.data() + i, text.size() - i);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  h *= 0xC4CEB9FE1A85EC53ull;
  return {text, delimiter, mode, operators, static_cast<uint32_t>(h ^ (h >> 32))};
}

const Translation* TranslationCache::find(const TranslationKey& key) const {
  if (slots_.empty()) return nullptr;
  for (uint32_t s = key.hash & (kSlots - 1);; s = (s + 1) & (kSlots - 1)) {
    int32_t index = slots_[s];
    if (index == 0) return nullptr;
    const Translation& t = entry(index - 1);
    if (SameKey(t, key)) return &t;
  }
}

Translation* TranslationCache::add(const TranslationKey& key) {
  if (count_ >= kMaxEntries) return nullptr;
  if (slots_.empty()) slots_.assign(kSlots, 0);
  if (count_ % kChunk == 0) chunks_.push_back(std::make_unique<Translation[]>(kChunk));
  const int32_t index = count_++;
  Translation& t = entry(index);
  t.text.assign(key.text);
  t.delimiter = key.delimiter;
  t.mode = key.mode;
  t.operators = key.operators;
  t.hash = key.hash;
  uint32_t s = key.hash & (kSlots - 1);
  while (slots_[s] != 0) s = (s + 1) & (kSlots - 1);
  slots_[s] = index + 1;
  return &t;
}

}  // namespace kv
