#include "lang/translation_cache.h"

#include <cstring>

#include "lang/evaluator.h"

namespace kv {

EvaluatorState::EvaluatorState() : cache(std::make_unique<TranslationCache>()) {}
EvaluatorState::~EvaluatorState() = default;

namespace {

uint64_t Word(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

uint64_t Mix(uint64_t h, uint64_t w) {
  h = (h ^ w) * 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 29);
}

}  // namespace

// The hash is taken on every evaluation, so it reads at most three words: the start, the
// middle and the end of the text (the entries compare the whole text anyway).
TextKey MakeTextKey(std::string_view text, char delimiter, int mode, bool operators) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(static_cast<uint8_t>(delimiter)) << 8) ^
               (static_cast<uint64_t>(static_cast<uint32_t>(mode)) << 16) ^ (operators ? 1u : 0u) ^
               (static_cast<uint64_t>(text.size()) << 48);
  const size_t n = text.size();
  if (n >= 8) {
    h = Mix(h, Word(text.data()));
    h = Mix(h, Word(text.data() + n / 2 - 4));
    h = Mix(h, Word(text.data() + n - 8));
  } else {
    uint64_t w = 0;
    for (size_t i = 0; i < n; ++i) w = (w << 8) | static_cast<uint8_t>(text[i]);
    h = Mix(h, w);
  }
  h *= 0xC4CEB9FE1A85EC53ull;
  return {text, delimiter, mode, operators, static_cast<uint32_t>(h ^ (h >> 32))};
}

}  // namespace kv
