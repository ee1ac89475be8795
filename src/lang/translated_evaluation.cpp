#include "lang/translated_evaluation.h"

#include "core/errors.h"
#include "core/runtime.h"
#include "lang/evaluation_steps.h"
#include "lang/evaluator.h"
#include "lang/literals.h"
#include "lang/operators.h"
#include "lang/primary.h"
#include "lang/translation_cache.h"

namespace kv {

namespace {

constexpr int kUndeclared = 215;

// ---- Translating: the text evaluator's steps, run once on the text.

void TranslatePrimary(Translation& t, KString& operand) {
  t.primary = ClassifyPrimary(operand.view());
  t.touchesArgs = false;
  switch (t.primary.kind) {
    case PrimaryKind::StringLiteral: {
      char buf[KString::kMax];
      int length = 0;
      std::string_view raw = StringLiteralText(operand.view());
      if (raw.size() > KString::kMax) raw = raw.substr(0, KString::kMax);
      TranslateEscapes(raw, t.mode, buf, &length);
      t.operand.assign(buf, static_cast<size_t>(length));
      return;
    }
    case PrimaryKind::Call:
      t.operand = operand;
      return;
    default:
      break;
  }
  UpperCase(operand);
  t.operand = operand;
  if (t.primary.kind == PrimaryKind::Scalar) t.named = t.name.assign(operand.view());
  if (t.primary.kind == PrimaryKind::Decimal) t.decimal = ParseDecimalLiteral(operand.view());
}

void TranslateOperand(Runtime& rt, Translation& t) {
  const std::string_view text = t.text.view();
  const OperandCut cut = CutOperandText(text, t.delimiter, rt.functions);
  KString operand(text.substr(0, static_cast<size_t>(cut.end)));
  PrepareOperand(rt.functions, operand);
  OperatorSplit split;
  if (t.operators) split = FindOperator(operand.view(), rt.functions);
  if (split.found()) {
    KString joined;
    JoinAtSeparator(operand, split, joined);
    const Translation* left = TranslateText(rt, joined.view(), kSeparator, kAnyType, t.operators);
    if (left == nullptr) return;
    // The right side is read from what the left side leaves; after a call that reads its
    // own arguments, that is known only when it has run.
    const Translation* right = nullptr;
    if (left->kind == TranslationKind::Operand) {
      right = TranslateText(rt, joined.view().substr(left->removed), kWholeText, kAnyType, t.operators);
      if (right == nullptr) return;
    }
    t.op = split.op;
    t.left = left;
    t.right = right;
    t.touchesArgs = left->touchesArgs || right == nullptr || right->touchesArgs;
  } else {
    TranslatePrimary(t, operand);
  }
  t.removed = static_cast<uint8_t>(cut.removed);
  t.found = cut.delimiter;
  t.endOfList = cut.endOfList;
  t.kind = TranslationKind::Operand;
}

}  // namespace

// The translation of the key, made now if there is none; null when the cache is full.
const Translation* TranslateText(Runtime& rt, std::string_view text, char delimiter, int mode, bool operators) {
  TextCache<Translation>& cache = rt.evaluator.cache->evaluations;
  const uint32_t slot = RecentSlot(rt.interp.lineNo, text.size(), delimiter, mode);
  if (const Translation* t = cache.recent(slot, text, delimiter, mode, operators)) return t;
  const TextKey key = MakeTextKey(text, delimiter, mode, operators);
  if (const Translation* t = cache.find(key)) {
    cache.remember(slot, t);
    return t;
  }
  Translation* t = cache.add(key);
  if (t == nullptr) return nullptr;
  cache.remember(slot, t);
  // Until it is complete the entry reads as text, which is always right.
  if (delimiter != kListItem && text.empty()) return t;
  if (SpansCall(text, operators, rt.functions)) {
    t->kind = TranslationKind::SpanningCall;
    return t;
  }
  TranslateOperand(rt, *t);
  return t;
}

namespace {

// ---- Running a translation.

void Run(Runtime& rt, const Translation& t);

Lookup RunPrimary(Runtime& rt, const Translation& t) {
  Results& r = rt.result;
  switch (t.primary.kind) {
    case PrimaryKind::StringLiteral:
      r.setText(t.operand);
      r.type = Type::String;
      return Lookup::Found;
    case PrimaryKind::Scalar:
      return ReadScalar(rt, t.named ? &t.name : nullptr, t.primary.variable, &t.memo);
    case PrimaryKind::Decimal:
      if (t.decimal.valid) {
        SetDecimalLiteral(r, t.operand.view(), t.decimal);
        return Lookup::Found;
      }
      break;
    default:
      break;
  }
  KString text = t.operand;
  return EvaluatePrimary(rt, text, t.mode);
}

// A side of an operation: without touching the argument text when its steps do not,
// otherwise with the text the text evaluator would have put there.
void RunSide(Runtime& rt, const Translation& t);

void RunOperation(Runtime& rt, const Translation& t) {
  RunSide(rt, *t.left);
  const LeftOperand left = TakeLeftOperand(rt.result);
  if (t.right != nullptr) {
    RunSide(rt, *t.right);
  } else {
    Evaluate(rt, kWholeText, kAnyType);
  }
  CombineOperands(rt, t.op, left, t.mode);
}

// A spanning call or an operand. With `argsInPlace` the argument text is the translation's
// text; without, the steps do not touch it.
void RunTranslation(Runtime& rt, const Translation& t, bool argsInPlace) {
  Results& r = rt.result;
  r.type = Type::None;
  DepthGuard depth(rt);
  if (depth.tooDeep()) {
    FatalError(rt, kNestingTooDeep);  // the GOSUB/PROC message, reused (evaluation_steps.h)
    return;
  }
  if (t.delimiter == kListItem) r.endOfList = false;
  if (t.kind == TranslationKind::SpanningCall) {
    EvaluateSpanningCall(rt, t.delimiter, t.mode);
    return;
  }
  SetFoundDelimiter(r, t.found);
  if (t.endOfList) r.endOfList = true;
  Lookup found = Lookup::Found;
  if (argsInPlace) {
    KString& args = rt.interp.args;
    args.eraseFront(t.removed);
    if (t.op != Operator::None && t.touchesArgs) {
      const KString rest = args;
      RunOperation(rt, t);
      args = rest;
    } else if (t.op != Operator::None) {
      RunOperation(rt, t);
    } else {
      found = RunPrimary(rt, t);
    }
  } else if (t.op != Operator::None) {
    RunOperation(rt, t);
  } else {
    found = RunPrimary(rt, t);
  }
  SetFoundDelimiter(r, t.found);
  if (found == Lookup::NotFound && !DeclaringNames(rt)) Warning(rt, kUndeclared, t.operand.view());
  CheckMode(rt, t.mode);
}

// The argument text is the translation's text.
void Run(Runtime& rt, const Translation& t) {
  switch (t.kind) {
    case TranslationKind::Text: EvaluateText(rt, t.delimiter, t.mode); return;
    default: RunTranslation(rt, t, true); return;
  }
}

void RunSide(Runtime& rt, const Translation& t) {
  if (!t.touchesArgs) {
    RunTranslation(rt, t, false);
    return;
  }
  rt.interp.args = t.text;
  Run(rt, t);
}

}  // namespace

void EvaluateTranslated(Runtime& rt, char delimiter, int mode) {
  const Translation* t = TranslateText(rt, rt.interp.args.view(), delimiter, mode, rt.interp.operatorMark);
  if (t == nullptr) {
    EvaluateText(rt, delimiter, mode);
    return;
  }
  Run(rt, *t);
}

}  // namespace kv
