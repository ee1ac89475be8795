// The text steps of an argument form (lang/numeric_form.h) and the string value of an
// assignment as a whole.
//
// A text is a view: into a variable's storage, a literal's translated text, a part of
// another text (@MID$, @LEFT$, @RIGHT$), or one of the evaluator's form texts for a text
// the step makes (a joined text, a changed case, a character, a number's text). Nothing
// but the form writes those texts, and a form runs nothing that evaluates, so every view
// holds until the evaluation ends.
//
// A string step writes the text register and the type tag; what it leaves in the numeric
// registers is kept as a trail and written once, at the end, as the last step left it.
#include <limits>
#include <string_view>

#include "core/runtime.h"
#include "lang/conversions.h"
#include "lang/evaluation_steps.h"
#include "lang/evaluator.h"
#include "lang/literals.h"
#include "lang/names.h"
#include "lang/number_text.h"
#include "lang/numeric_form.h"
#include "lang/strings.h"
#include "lang/text_value.h"
#include "lang/translated_evaluation.h"
#include "lang/translation_cache.h"

namespace kv {

namespace {

// A text whose first byte starts no number (nor the blanks before one) stands for 0 as an
// integer and as a float: most texts, read without converting them.
bool StandsForZero(std::string_view t) {
  if (t.empty()) return true;
  const char c = t[0];
  return !(c == ' ' || (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '$' || c == '.');
}

}  // namespace

// What the steps so far leave in the integer and float registers: nothing (a literal
// writes only its text), the numbers a variable's text stands for, the numbers of a
// numeric argument; after a built-in function the dispatcher gives the float register
// the integer register's value ("settled"). The numbers of a text are read only at the end.
// Only what `from` names is ever read, so nothing else is set before it is written.
struct TextTrail {
  enum class From : uint8_t { Unchanged, Settled, Text, TextSettled, Numbers };
  From from = From::Unchanged;
  std::string_view text;  // From::Text, From::TextSettled
  int32_t integer;        // From::Numbers
  double real;            // From::Numbers

  void numbers(int32_t i, double r) {
    from = From::Numbers;
    integer = i;
    real = r;
  }
  void readText(std::string_view t) {
    from = From::Text;
    text = t;
  }
  void settle() {
    switch (from) {
      case From::Unchanged: from = From::Settled; break;
      case From::Text: from = From::TextSettled; break;
      case From::Numbers: real = integer; break;
      default: break;
    }
  }
  void apply(Results& r) const {
    switch (from) {
      case From::Unchanged: break;
      case From::Settled: r.real = r.integer; break;
      case From::Text:
      case From::TextSettled: applyText(r); break;
      case From::Numbers:
        r.integer = r.integer2 = integer;
        r.real = real;
        break;
    }
  }
  // The numbers the text stands for.
  void applyText(Results& r) const;
};

void TextTrail::applyText(Results& r) const {
  if (StandsForZero(text)) {
    r.integer = r.integer2 = 0;
    r.real = 0;
  } else {
    r.integer = r.integer2 = TextToInteger(text).value;
    r.real = from == From::Text ? TextToFloat(text).value : r.integer;
  }
}

namespace {

// A text function's arguments (texts or numbers, in order) and whether it gives a text.
struct TextSignature {
  int count = 0;
  bool texts[3] = {false, false, false};
  bool result = false;
  int mode = kAnyType;  // the mode its arguments are read in
};

TextSignature SignatureOf(TextFunction f) {
  switch (f) {
    case TextFunction::Mid: return {3, {true, false, false}, true};
    case TextFunction::Left:
    case TextFunction::Right: return {2, {true, false, false}, true};
    case TextFunction::Upper:
    case TextFunction::Lower: return {1, {true, false, false}, true};
    case TextFunction::Character:
    case TextFunction::Str: return {1, {false, false, false}, true};
    case TextFunction::Length:
    case TextFunction::Code: return {1, {true, false, false}, false};
    case TextFunction::Find: return {2, {true, true, false}, false};
    case TextFunction::Value: return {1, {true, false, false}, false, kString};
    case TextFunction::Trim: return {1, {true, false, false}, true};
    case TextFunction::Space: return {1, {false, false, false}, true};
    case TextFunction::Repeat: return {2, {true, false, false}, true};
    case TextFunction::Join: return {2, {true, true, false}, true};
    case TextFunction::None: break;
  }
  return {};
}

// A part of the argument's text needs no text of its own.
bool MakesText(TextFunction f) {
  return f != TextFunction::Mid && f != TextFunction::Left && f != TextFunction::Right && f != TextFunction::Trim;
}

Type TypeOfKind(VarKind kind) {
  switch (kind) {
    case VarKind::Integer: return Type::Integer;
    case VarKind::Long: return Type::Long;
    default: return Type::Float;
  }
}

}  // namespace

int NumericForm::takeFormText() { return formTexts_ < EvaluatorState::kFormTexts ? formTexts_++ : -1; }

// "@", the code, the arguments as the function's handler reads them: each in mode 0, up to
// "," and the last up to ")".
bool NumericForm::addTextCall(Runtime& rt, std::string_view call, bool operators, int depth, Node* node, size_t* end) {
  const TextFunction f = rt.functions.textFunction(static_cast<uint8_t>(call[1]));
  const TextSignature signature = SignatureOf(f);
  if (signature.count == 0) return false;
  int8_t* arguments[3] = {&node->left, &node->right, &node->third};
  size_t at = 2;
  for (int k = 0; k < signature.count; ++k) {
    size_t used = 0;
    const char delimiter = k + 1 < signature.count ? ',' : ')';
    const int index = addArgument(rt, call.substr(at), delimiter, signature.mode, operators, depth + 1, &used);
    if (index < 0 || nodes_[index].text != signature.texts[k]) return false;
    *arguments[k] = static_cast<int8_t>(index);
    at += used;
  }
  node->kind = signature.result ? NodeKind::TextCall : NodeKind::TextMeasure;
  node->text = signature.result;
  node->textFunction = f;
  node->readText = textReader(f);
  node->code = static_cast<uint8_t>(call[1]);
  if (signature.result && MakesText(f)) {
    const int buffer = takeFormText();
    if (buffer < 0) return false;
    node->buffer = static_cast<uint8_t>(buffer);
  }
  if (f == TextFunction::Str) {
    // @STR$ writes its argument by type tag: known here unless the argument is an element
    // or a float function spanning it.
    const Node& a = nodes_[node->left];
    switch (a.kind) {
      case NodeKind::Variable: node->type = TypeOfKind(a.variable); break;
      case NodeKind::Literal: node->type = a.source->decimal.type; break;
      case NodeKind::TextMeasure:
        if (a.spanning && a.textFunction == TextFunction::Value) return false;  // a float or a long
        node->type = a.spanning ? Type::Integer : Type::Float;
        break;
      case NodeKind::ParameterSlot:
        node->type = !a.spanning ? Type::Float : a.code == '%' ? Type::Integer : a.code == '&' ? Type::Long : Type::Float;
        break;
      case NodeKind::Operation: node->type = Type::Float; break;
      case NodeKind::FloatCall:
        if (a.spanning) return false;
        node->type = Type::Float;
        break;
      default: return false;
    }
  }
  *end = at;
  return true;
}

// A literal or a scalar whose lookup holds without a call.
bool NumericForm::number(Runtime& rt, int node, TextTrail* trail, OperandValue* out) const {
  if (!leafAcross(nodes_[node], out) && !argument(rt, node, out)) return false;
  trail->numbers(out->integer, out->real);
  return true;
}

// A literal's text, or a string scalar's while its remembered lookup holds, without a call;
// false for every other node (which then goes through text()).
inline bool NumericForm::textLeaf(const Node& node, TextTrail* trail, std::string_view* out) const {
  if (node.kind == NodeKind::TextLiteral) {
    *out = node.source->operand.view();
    return true;
  }
  const KString* whole = scalarText(node);
  if (whole == nullptr) return false;
  *out = whole->view();
  trail->readText(*out);
  return true;
}

inline const KString* NumericForm::scalarText(const Node& node) const {
  if (node.kind != NodeKind::Variable) return nullptr;
  return static_cast<const KString*>(RememberedAddress(node.source->memo, *node.table));
}

[[gnu::always_inline]] inline bool NumericForm::textOf(Runtime& rt, int index, TextTrail* trail, std::string_view* out) const {
  const Node& node = nodes_[index];
  if (textLeaf(node, trail, out)) return true;
  return node.kind == NodeKind::TextCall ? node.readText(*this, rt, node, trail, out) : text(rt, index, trail, out);
}

// The steps that make a text stay out of this dispatch, which the steps around them go
// through at every text they read.
bool NumericForm::text(Runtime& rt, int index, TextTrail* trail, std::string_view* out) const {
  const Node& node = nodes_[index];
  switch (node.kind) {
    case NodeKind::TextLiteral:
      *out = node.source->operand.view();
      return true;
    case NodeKind::TextCall: return node.readText(*this, rt, node, trail, out);
    case NodeKind::Join: return join(rt, node, trail, out);
    default: {  // a variable or an element
      VariableCell c;
      if (!cell(rt, node, &c)) return false;
      *out = c.text().view();
      trail->readText(*out);
      return true;
    }
  }
}

[[gnu::noinline]] bool NumericForm::join(Runtime& rt, const Node& node, TextTrail* trail, std::string_view* out) const {
  std::string_view left, right;
  if (!textOf(rt, node.left, trail, &left) || !textOf(rt, node.right, trail, &right)) return false;
  KString& joined = rt.evaluator.formTexts[node.buffer];
  JoinInto(left, right, joined);
  // The joined text is read back as a string literal, escapes and all.
  if (joined.view().find('\\') != std::string_view::npos) {
    char translated[KString::kMax];
    int length = 0;
    TranslateEscapes(joined.view(), node.source->mode, translated, &length);
    joined.assign(translated, static_cast<size_t>(length));
  }
  *out = joined.view();
  return true;
}

// Each function's own steps, in a reader of its own: its values are declared where it
// reads them, the others' are never set.
template <TextFunction f>
bool NumericForm::readText(const NumericForm& form, Runtime& rt, const Node& node, TextTrail* trail,
                           std::string_view* out) {
  std::string_view s, t;
  OperandValue a, b;
  int error = 0;
  KString& made = rt.evaluator.formTexts[node.buffer];
  if constexpr (f == TextFunction::Mid) {
    if (!form.textOf(rt, node.left, trail, &s) || !form.number(rt, node.right, trail, &a) ||
        !form.number(rt, node.third, trail, &b))
      return false;
    *out = MidPart(s, a.integer, b.integer, &error);
  } else if constexpr (f == TextFunction::Left || f == TextFunction::Right) {
    if (!form.textOf(rt, node.left, trail, &s) || !form.number(rt, node.right, trail, &a)) return false;
    *out = f == TextFunction::Left ? LeftPart(s, a.integer) : RightPart(s, a.integer, &error);
  } else if constexpr (f == TextFunction::Upper || f == TextFunction::Lower) {
    if (!form.textOf(rt, node.left, trail, &s)) return false;
    CaseChanged(s, f == TextFunction::Upper, made);
    *out = made.view();
  } else if constexpr (f == TextFunction::Character || f == TextFunction::Str || f == TextFunction::Space) {
    if (!form.number(rt, node.left, trail, &a)) return false;
    if constexpr (f == TextFunction::Character) {
      made.clear();
      made.append(static_cast<char>(a.integer & 0xFF));
    } else if constexpr (f == TextFunction::Str) {
      FormatValueText(rt.format, node.type, a.integer, a.real, made);
    } else {
      SpaceInto(a.integer, made);
    }
    *out = made.view();
  } else if constexpr (f == TextFunction::Trim) {
    if (!form.textOf(rt, node.left, trail, &s)) return false;
    *out = Trim(s);
  } else if constexpr (f == TextFunction::Repeat) {
    if (!form.textOf(rt, node.left, trail, &s) || !form.number(rt, node.right, trail, &a)) return false;
    RepeatInto(s, a.integer, made);
    *out = made.view();
  } else if constexpr (f == TextFunction::Join) {
    if (!form.textOf(rt, node.left, trail, &s) || !form.textOf(rt, node.right, trail, &t)) return false;
    JoinInto(s, t, made);
    *out = made.view();
  } else {
    return false;
  }
  if (error != 0) return false;  // the function raises it
  trail->settle();
  return true;
}

NumericForm::TextReader NumericForm::textReader(TextFunction f) {
  switch (f) {
    case TextFunction::Mid: return readText<TextFunction::Mid>;
    case TextFunction::Left: return readText<TextFunction::Left>;
    case TextFunction::Right: return readText<TextFunction::Right>;
    case TextFunction::Upper: return readText<TextFunction::Upper>;
    case TextFunction::Lower: return readText<TextFunction::Lower>;
    case TextFunction::Character: return readText<TextFunction::Character>;
    case TextFunction::Str: return readText<TextFunction::Str>;
    case TextFunction::Space: return readText<TextFunction::Space>;
    case TextFunction::Trim: return readText<TextFunction::Trim>;
    case TextFunction::Repeat: return readText<TextFunction::Repeat>;
    case TextFunction::Join: return readText<TextFunction::Join>;
    default: return readText<TextFunction::None>;
  }
}

// What a measure reads: the length of a whole number's @STR$ is known from the number
// and the width without writing the text.
NumericForm::Measure NumericForm::measureOf(const Node& node) const {
  const Node& argument = nodes_[node.left];
  switch (node.textFunction) {
    case TextFunction::Length:
      return argument.textFunction == TextFunction::Str && argument.type != Type::Float ? Measure::NumberLength
                                                                                        : Measure::Length;
    case TextFunction::Code: return Measure::Code;
    case TextFunction::Find: return Measure::Find;
    default: return Measure::None;
  }
}

// The whole number @LEN, @ORD or @INSTR gives.
template <NumericForm::Measure m>
bool NumericForm::measuredBy(Runtime& rt, const Node& node, int32_t* value) const {
  TextTrail trail;  // overwritten by the function's result
  std::string_view s, t;
  if constexpr (m == Measure::NumberLength) {
    OperandValue a;
    if (!number(rt, nodes_[node.left].left, &trail, &a)) return false;
    *value = IntegerTextLength(rt.format, a.integer);
  } else if constexpr (m == Measure::None) {
    return false;
  } else {
    if (!textOf(rt, node.left, &trail, &s)) return false;
    if constexpr (m == Measure::Length) {
      *value = static_cast<int32_t>(s.size());
    } else if constexpr (m == Measure::Code) {
      *value = FirstCode(s);
    } else {
      if (!textOf(rt, node.right, &trail, &t)) return false;
      *value = FindPosition(s, t);
    }
  }
  return true;
}

template <NumericForm::Measure m>
double NumericForm::readMeasure(const NumericForm& form, Runtime& rt, const Node& node) {
  int32_t value = 0;
  return form.measuredBy<m>(rt, node, &value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// What `pick<m>()` gives for the thing a measure reads.
template <typename Measure, typename Pick>
auto ByMeasure(Measure measure, Pick pick) {
  switch (measure) {
    case Measure::Length: return pick.template operator()<Measure::Length>();
    case Measure::NumberLength: return pick.template operator()<Measure::NumberLength>();
    case Measure::Code: return pick.template operator()<Measure::Code>();
    case Measure::Find: return pick.template operator()<Measure::Find>();
    default: return pick.template operator()<Measure::None>();
  }
}

NumericForm::SideReader NumericForm::measureReader(const Node& node) const {
  return ByMeasure(measureOf(node), []<Measure m>() -> SideReader { return &readMeasure<m>; });
}

bool NumericForm::measured(Runtime& rt, const Node& node, int32_t* value) const {
  return ByMeasure(measureOf(node), [&]<Measure m>() { return this->measuredBy<m>(rt, node, value); });
}

// @VAL gives its number and its argument; the others their whole number.
bool NumericForm::measure(Runtime& rt, const Node& node, NumericResult* out, std::string_view* argument) const {
  if (node.textFunction != TextFunction::Value) {
    int32_t value = 0;
    if (!measured(rt, node, &value)) return false;
    *out = IntegerResult(value, Type::Integer);
    return true;
  }
  TextTrail trail;  // overwritten by the function's result
  if (!textOf(rt, node.left, &trail, argument)) return false;
  *out = TextValue(*argument);
  return true;
}

// As an operand reads it back, spanning its side or not: the same whole number in all three.
bool NumericForm::measureOperand(Runtime& rt, const Node& node, OperandValue* out) const {
  int32_t value = 0;
  if (!measured(rt, node, &value)) return false;
  *out = {static_cast<double>(value), value, static_cast<double>(value)};
  return true;
}

// Two texts compared byte by byte.
bool NumericForm::textComparison(Runtime& rt, const Node& node, double* raw) const {
  TextTrail trail;  // overwritten by the comparison's result
  std::string_view left, right;
  if (!textOf(rt, node.left, &trail, &left) || !textOf(rt, node.right, &trail, &right)) return false;
  const int order = left.compare(right);
  ArithmeticFault fault = ArithmeticFault::None;
  *raw = ApplyOperator(node.op, order < 0 ? -1 : order > 0 ? 1 : 0, 0, &fault);
  return true;
}

// The items as the assignment reads them, one list item after the other while the list
// goes on.
bool NumericForm::compileTextList(Runtime& rt, std::string_view text, bool operators) {
  nodeCount_ = elementCount_ = height_ = formTexts_ = itemCount_ = 0;
  root_ = -1;
  listNumbers_ = false;
  firstMade_ = -1;
  std::string_view rest = text;
  do {
    if (itemCount_ >= kMaxItems) return false;
    const Translation* t = TranslateText(rt, rest, kListItem, kAnyType, operators);
    if (t == nullptr) return false;
    ListItem item;
    int index = -1;
    if (t->kind == TranslationKind::SpanningCall) {
      std::string_view after;
      index = addSpanningCall(rt, *t, 1, &after);
      if (index < 0) return false;
      if (after.empty()) {
        item.endOfList = true;
      } else if (after[0] == ',' || after[0] == ';') {
        item.found = after[0];
        after.remove_prefix(1);
        item.endOfList = after.empty();
      } else {
        return false;  // the delimiter register would keep what the call left there
      }
      rest = after;
    } else {
      index = add(rt, *t, 1);
      if (index < 0) return false;
      item.found = t->found;
      item.endOfList = t->endOfList;
      rest.remove_prefix(t->removed);
    }
    listNumbers_ = listNumbers_ || !nodes_[index].text;
    const Node& node = nodes_[index];
    if (itemCount_ == 0 && (node.kind == NodeKind::Join || (node.kind == NodeKind::TextCall && MakesText(node.textFunction))))
      firstMade_ = static_cast<int8_t>(node.buffer);
    item.node = static_cast<int8_t>(index);
    items_[itemCount_++] = item;
  } while (!items_[itemCount_ - 1].endOfList && !rest.empty());
  return true;
}

bool NumericForm::compileValue(Runtime& rt, std::string_view text, char delimiter, int mode, bool operators) {
  return compileAny(rt, text, delimiter, mode, operators) && (!nodes_[root_].text || mode == kAnyType);
}

// A text argument leaves its text, the numbers its steps leave, its type tag, and the
// delimiter and end-of-list flag as a number does.
bool NumericForm::evaluateValue(Runtime& rt) const {
  return nodes_[root_].text ? evaluateText(rt) : evaluate(rt);
}

[[gnu::noinline]] bool NumericForm::evaluateText(Runtime& rt) const {
  if (!NestingFits(rt.evaluator, height_)) return false;
  TextTrail trail;
  Results& r = rt.result;
  // A string scalar, the most common text argument, is copied whole: without a call when short.
  if (const KString* whole = scalarText(nodes_[root_])) {
    r.textForWrite() = *whole;
    trail.readText(whole->view());
  } else {
    std::string_view value;
    if (!textOf(rt, root_, &trail, &value)) return false;
    r.textForWrite().assign(value);
  }
  trail.apply(r);
  r.type = Type::String;
  SetFoundDelimiter(r, found_);
  if (listItem_) r.endOfList = endOfList_;
  return true;
}

namespace {

// An item's text in the value, a blank after an item that ended at ",".
void AppendItem(KString& value, std::string_view text, char found) {
  value.append(text);
  if (found == ',') value.append(' ');
}

}  // namespace

// The items one after the other into `value`: a number item as the evaluation leaves it in
// the registers (its text form made as the assignment reads it), which the texts after it
// leave their trail on.
bool NumericForm::joinItems(Runtime& rt, TextTrail* trail, KString& value) const {
  for (int k = 0; k < itemCount_; ++k) {
    const ListItem& item = items_[k];
    std::string_view part;
    if (nodes_[item.node].text) {
      if (!textOf(rt, item.node, trail, &part)) return false;
    } else {
      if (!load(rt, item.node)) return false;
      part = rt.result.text().view();
      trail->from = TextTrail::From::Unchanged;  // the number wrote every register
    }
    AppendItem(value, part, item.found);
  }
  return true;
}

// The items' texts joined; then the registers. Texts alone are joined in the text register
// once all of them are there; with a number among them, which writes the registers, the
// registers are put back when a later item declines.
bool NumericForm::evaluateTextList(Runtime& rt, const OperandValue* lastIndex) const {
  if (!NestingFits(rt.evaluator, height_)) return false;
  TextTrail trail;
  if (lastIndex != nullptr) trail.numbers(lastIndex->integer, lastIndex->real);
  Results& r = rt.result;
  if (listNumbers_) {
    const Results before = r;
    KString value;
    if (!joinItems(rt, &trail, value)) {
      r = before;
      return false;
    }
    r.setText(value);
  } else {
    // The texts after the first, kept without setting the room of those the list lacks.
    struct Part {
      const char* data;
      size_t size;
    } parts[kMaxItems];
    std::string_view first, text;
    if (!textOf(rt, items_[0].node, &trail, &first)) return false;
    for (int k = 1; k < itemCount_; ++k) {
      if (!textOf(rt, items_[k].node, &trail, &text)) return false;
      parts[k] = {text.data(), text.size()};
    }
    KString& value = r.textForWrite();
    // A text the step made is copied whole: without a call when it is short.
    if (firstMade_ >= 0) {
      value = rt.evaluator.formTexts[static_cast<size_t>(firstMade_)];
    } else {
      value.assign(first);
    }
    if (items_[0].found == ',') value.append(' ');
    for (int k = 1; k < itemCount_; ++k) AppendItem(value, {parts[k].data, parts[k].size}, items_[k].found);
  }
  trail.apply(r);
  r.type = Type::String;
  const ListItem& last = items_[itemCount_ - 1];
  SetFoundDelimiter(r, last.found);
  r.endOfList = last.endOfList;
  return true;
}

}  // namespace kv
