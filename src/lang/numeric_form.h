// The numeric form of a translated argument: a translation (lang/translation_cache.h)
// made only of numeric scalars, numeric array elements, number literals, operators, the
// numeric parameter slots and the float functions without side effects (lang/functions.h),
// computed on numbers instead of through the result registers. Inside it, texts may be
// compared and measured: string scalars and elements, string literals, "+" joining them
// and the string functions the table marks (lang/string_form.cpp computes those steps,
// and the string value of LET as a whole, on views and the evaluator's form texts).
//
// Inside such an argument every step's registers are overwritten by the next one, and the
// steps read nothing but variables, so the form keeps the values in locals and writes
// the registers once, as the last step writes them. Whenever the evaluator would do
// something else at some step (a warning, an error, a string, nesting too deep), the form
// declines before it has written anything, and the caller evaluates the argument the usual
// way, which gives that warning or error at its point. A declined run changes nothing but
// the remembered lookups.
#pragma once
#include <cstdint>
#include <string_view>

#include "lang/functions.h"
#include "lang/names.h"
#include "lang/operators.h"
#include "lang/variables.h"

namespace kv {

struct Runtime;
struct Translation;
struct NumericResult;
struct TextTrail;
struct ParameterSlot;
struct CompiledStatement;

// An operand's value as the next step reads it: its numeric value (the float register,
// or the integer register when that is 0), its integer register and its float register.
struct OperandValue {
  double number = 0;
  int32_t integer = 0;
  double real = 0;
};

class NumericForm {
 public:
  // False when the argument text's translation is not of this kind; `mode` is the
  // evaluation mode, `operators` the line's operator mark.
  bool compile(Runtime& rt, std::string_view text, char delimiter, int mode, bool operators);
  // Evaluates the argument into the registers, as Evaluate does; false: declined, nothing written.
  bool evaluate(Runtime& rt) const;
  // The same, a literal, variable or element as the whole argument loaded without a call:
  // for the statements whose value is most often one of those (the caller grows).
  bool evaluateInline(Runtime& rt) const;
  // An element target's text (trimmed, upper-cased), as an assignment resolves it.
  bool compileElement(Runtime& rt, std::string_view target, bool operators);
  // The element's cell, its indices evaluated; false: declined (an error would come).
  bool elementCell(Runtime& rt, VariableCell* cell) const;
  // The same, also giving the registers the last index leaves.
  bool elementCell(Runtime& rt, VariableCell* cell, OperandValue* lastIndex) const;
  // An element target's nesting check made to cover its value's too, whose evaluation
  // then goes without one: evaluateCovered() is evaluateInline() after elementCell().
  void coverNesting(const NumericForm& value) { height_ = height_ > value.height_ ? height_ : value.height_; }
  bool evaluateCovered(Runtime& rt) const;

  // The value of a string assignment: the items of a list, strings and numbers (lang/string_form.cpp).
  bool compileTextList(Runtime& rt, std::string_view text, bool operators);
  // Evaluates the list into the registers as the assignment does, the registers left
  // before it by an element target's last index (or null); false: declined, nothing written.
  bool evaluateTextList(Runtime& rt, const OperandValue* lastIndex) const;

  // An argument whose value is a number or a text (a text only in mode 0): compiled,
  // and evaluated into the registers as Evaluate does; false: declined, nothing written.
  bool compileValue(Runtime& rt, std::string_view text, char delimiter, int mode, bool operators);
  bool evaluateValue(Runtime& rt) const;
  // How much of the argument text the evaluation removes.
  int removed() const;

  // A numeric scalar assignment whose value this is, compiled, in one function: the target's
  // cell (the statement's target, of `kind`), the value into the registers as evaluate()
  // leaves them, its number into the cell; chosen by the root's kind. False: declined,
  // nothing written.
  using Assignment = bool (*)(Runtime& rt, const CompiledStatement& statement);
  Assignment assignment(VarKind kind) const;

 private:
  static constexpr int kMaxNodes = 24;
  static constexpr int kMaxElements = 4;
  static constexpr int kMaxItems = 8;
  // TextLiteral, Join ("+" on two texts) and TextCall are texts, as are Variable and
  // Element with `text`; TextMeasure is a number taken from texts.
  enum class NodeKind : uint8_t {
    Variable, Element, Literal, Operation, FloatCall, ParameterSlot, TextLiteral, Join, TextCall, TextMeasure
  };
  // How a node is read as a side: a literal or numeric scalar (Leaf), a float function of a
  // leaf (LeafCall), an operation on two leaves, without a call; another operation by
  // operation() alone, @LEN, @ORD or @INSTR by measured() alone.
  enum class Shortcut : uint8_t { None, Leaf, LeafCall, LeafOperation, Operation, Measure };
  // What @LEN, @ORD or @INSTR reads: a text's length, the length of a whole number's
  // @STR$ (known without the text), its first code, a position in it.
  enum class Measure : uint8_t { None, Length, NumberLength, Code, Find };
  struct Node;
  // A side's numeric value as an operation reads it, by the node's shortcut where its lookups
  // hold, else through operand(): NaN where the form declines (every value it goes on with
  // is a number).
  using SideReader = double (*)(const NumericForm& form, Runtime& rt, const Node& node);
  // A text call's value by its function (lang/string_form.cpp), as text() gives it.
  using TextReader = bool (*)(const NumericForm& form, Runtime& rt, const Node& node, TextTrail* trail,
                              std::string_view* out);
  // A node's size is a power of two (64 bytes where pointers take 4, 128 where they take 8),
  // so that its place in nodes_ is its index shifted, without a multiplication.
  struct alignas(16 * sizeof(void*)) Node {
    NodeKind kind = NodeKind::Literal;
    Shortcut shortcut = Shortcut::None;
    SideReader read = nullptr;         // by its shortcut
    VarKind variable = VarKind::None;  // Variable: its kind
    Operator op = Operator::None;      // Operation
    int8_t left = -1, right = -1;      // Operation: the sides; Element: its entry; calls: the argument
    int8_t third = -1;                 // a text function's third argument
    uint8_t code = 0;                  // ParameterSlot: "%", "&" or "!"
    bool spanning = false;             // a call that is the whole argument: not read back
    bool text = false;                 // its value is a string
    uint8_t buffer = 0;                // Join, TextCall: its form text (EvaluatorState::formTexts)
    TextFunction textFunction = TextFunction::None;  // TextCall, TextMeasure
    Type type = Type::None;            // the @STR$ call: its argument's type tag
    union {
      FloatOperation function = nullptr;  // FloatCall: its result
      TextReader readText;                // TextCall: its value, by its function
    };
    FloatValue value = nullptr;        // FloatCall: its float register
    const ParameterSlot* slot = nullptr;  // ParameterSlot: the slot, when a literal names it
    const Translation* source = nullptr;
    const TableState* table = nullptr;     // Variable: its table's state
    OperandValue literal;                  // Literal: its value
  };
  static_assert((sizeof(Node) & (sizeof(Node) - 1)) == 0);
  static_assert(sizeof(Node) == 16 * sizeof(void*));
  // An array element: the array's name, its lookup remembered, its index arguments.
  struct ElementRef {
    VariableName name;
    bool text = false;  // a string array
    int8_t indexCount = 0;
    int8_t index[3] = {-1, -1, -1};
    mutable uint64_t generation = 0;            // 0 until the array has been found
    mutable const ArrayShape* shape = nullptr;  // the array of that generation, of the right kind
  };

  // A list item of a string assignment: its node, the delimiter found, the end-of-list flag.
  struct ListItem {
    int8_t node = -1;
    char found = ' ';
    bool endOfList = false;
  };

  bool compileAny(Runtime& rt, std::string_view text, char delimiter, int mode, bool operators);
  int add(Runtime& rt, const Translation& t, int depth);
  Shortcut shortcut(const Node& node) const;
  int addArgument(Runtime& rt, std::string_view text, char delimiter, int mode, bool operators, int depth,
                  size_t* used);
  bool addTextCall(Runtime& rt, std::string_view call, bool operators, int depth, Node* node, size_t* end);
  int takeFormText();
  int addElement(Runtime& rt, const Translation& t, int depth);
  bool addCall(Runtime& rt, std::string_view call, bool operators, int depth, Node* node, size_t* end);
  int addSpanningCall(Runtime& rt, const Translation& t, int depth, std::string_view* rest);
  // A node's value; for the last step also its cell or its result before it is read back.
  bool operand(Runtime& rt, int node, OperandValue* out) const;
  bool leaf(const Node& node, OperandValue* out) const;
  bool leafAcross(const Node& node, OperandValue* out) const;  // the same, taken in by other files
  bool variableLeaf(const Node& node, OperandValue* out) const;  // leaf() of a variable
  bool cell(Runtime& rt, const Node& node, VariableCell* cell) const;
  bool cellOf(Runtime& rt, const Node& node, VariableCell* cell) const;  // cell(), without a call
  bool operation(Runtime& rt, const Node& node, double* raw) const;
  // A side's numeric value: by its reader.
  double side(Runtime& rt, int node) const;
  [[gnu::noinline]] double otherSide(Runtime& rt, const Node& node) const;  // through operand()
  SideReader reader(const Node& node) const;
  // How an operation reads its sides: by their readers, as two leaves, or as two variables
  // or a variable and a literal either way round, without looking at their kinds (most
  // often a loop's step or condition).
  enum class Sides : uint8_t { Readers, Leaves, Variables, VariableLiteral, LiteralVariable };
  Sides sidesOf(const Node& node) const;
  // The sides' numeric values read as leaves of that kind: false where a variable's lookup
  // does not hold.
  template <Sides sides>
  bool leafSides(const Node& node, double* left, double* right) const;
  // The readers: a variable, a literal, a float function of a leaf (`variable`: the leaf
  // is a variable, read without looking at its kind), an operation (`op` None: the node's
  // operator, else the one that stands for it), @LEN, @ORD or @INSTR, a parameter slot a
  // literal names, and every other node.
  template <bool variable>
  bool leafOf(const Node& node, OperandValue* out) const;
  static double readVariable(const NumericForm& form, Runtime& rt, const Node& node);
  static double readLiteral(const NumericForm& form, Runtime& rt, const Node& node);
  template <bool spanning, bool variable>
  static double readLeafCall(const NumericForm& form, Runtime& rt, const Node& node);
  template <Sides sides, Operator op>
  static double readOperation(const NumericForm& form, Runtime& rt, const Node& node);
  template <Measure m>
  static double readMeasure(const NumericForm& form, Runtime& rt, const Node& node);
  SideReader measureReader(const Node& node) const;  // by what the node measures (lang/string_form.cpp)
  template <bool spanning>
  static double readSlot(const NumericForm& form, Runtime& rt, const Node& node);  // a slot a literal names
  static double readOther(const NumericForm& form, Runtime& rt, const Node& node);
  // A numeric argument of a text function, as the function reads it: by its shortcut where
  // its lookups hold, else through operand().
  bool argument(Runtime& rt, int node, OperandValue* out) const;
  bool load(Runtime& rt, int node) const;
  // How evaluate() loads the root into the registers: an operation on numbers in one step,
  // its sides by their readers (on two leaves, the leaves read directly), a number literal,
  // a numeric variable or element, a slot a literal names, else by load().
  using RootLoader = bool (*)(const NumericForm& form, Runtime& rt);
  static bool loadRoot(const NumericForm& form, Runtime& rt);
  template <Sides sides, Operator op>
  [[gnu::noinline]] static bool loadOperation(const NumericForm& form, Runtime& rt);
  // The root operation's result before it is read back, on leaves (false where a
  // variable's lookup does not hold) or on its sides by their readers (NaN where the form
  // declines).
  template <Sides sides, Operator op>
  bool leafOperation(double* raw) const;
  template <Operator op>
  double rootOperation(Runtime& rt) const;
  static bool loadLiteral(const NumericForm& form, Runtime& rt);
  static bool loadCell(const NumericForm& form, Runtime& rt);
  static bool loadSlot(const NumericForm& form, Runtime& rt);  // a spanning call of a slot a literal names
  // evaluate(), evaluateInline() and evaluateCovered()
  bool evaluateRoot(Runtime& rt, bool inlineOther, bool checkNesting = true) const;
  // The assignments: an arithmetic operation at the root, its result stored as it is read
  // back; every other value, and a target whose lookup does not hold, through evaluate().
  template <VarKind kind, Sides sides, Operator op>
  [[gnu::noinline]] static bool assignOperation(Runtime& rt, const CompiledStatement& statement);
  template <VarKind kind>
  [[gnu::noinline]] static bool assignOther(Runtime& rt, const CompiledStatement& statement);
  // The registers and the cell of an operation's result `raw` at the root: one that passes
  // its read-back unchanged, or any other (false where it is no finite number).
  template <VarKind kind>
  void assignResult(Runtime& rt, void* cell, double raw) const;
  template <VarKind kind>
  [[gnu::noinline]] bool assignOtherResult(Runtime& rt, void* cell, double raw) const;
  template <VarKind kind>
  Assignment assignmentOf() const;
  // The registers a call leaves, before an operand reads them back; false where the
  // function raises an error or gives a value the evaluator would not go on with.
  struct CallRegisters;
  bool callRegisters(Runtime& rt, const Node& node, CallRegisters* out) const;
  // An element's cell: of one index given by a leaf, while its array's lookup holds,
  // without a call; every other by resolveOtherElement().
  bool resolveElement(Runtime& rt, const ElementRef& e, VariableCell* cell, OperandValue* lastIndex = nullptr) const;
  bool resolveOtherElement(Runtime& rt, const ElementRef& e, VariableCell* cell, OperandValue* lastIndex) const;
  static bool elementAt(Runtime& rt, const ElementRef& e, const ArrayShape& shape, const int32_t index[3],
                        VariableCell* cell);
  // An index that is a leaf, without a call (false when it is none or its lookup does
  // not hold); the element's indices of every kind, also giving the registers the last
  // one leaves.
  bool leafIndex(const Node& node, int32_t* index) const;
  bool indices(Runtime& rt, const ElementRef& e, int32_t index[3], OperandValue* lastIndex) const;
  // The element's array as long as the array table stays as it was; null when there is
  // none of its name and kind.
  const ArrayShape* array(Runtime& rt, const ElementRef& e) const;
  const ArrayShape* findArray(Runtime& rt, const ElementRef& e) const;
  // A text node's value, as a view that holds until the evaluation ends; the registers
  // its steps leave go to `trail`.
  bool text(Runtime& rt, int node, TextTrail* trail, std::string_view* out) const;
  bool textLeaf(const Node& node, TextTrail* trail, std::string_view* out) const;
  const KString* scalarText(const Node& node) const;  // a string scalar's while its lookup holds, else null
  bool textOf(Runtime& rt, int node, TextTrail* trail, std::string_view* out) const;  // textLeaf, else text
  template <TextFunction f>
  static bool readText(const NumericForm& form, Runtime& rt, const Node& node, TextTrail* trail, std::string_view* out);
  static TextReader textReader(TextFunction f);
  bool join(Runtime& rt, const Node& node, TextTrail* trail, std::string_view* out) const;
  bool number(Runtime& rt, int node, TextTrail* trail, OperandValue* out) const;
  bool measure(Runtime& rt, const Node& node, NumericResult* out, std::string_view* argument) const;
  bool evaluateText(Runtime& rt) const;  // evaluateValue() of a text
  // @LEN, @ORD or @INSTR as an operand reads it, without the steps of a call.
  bool measureOperand(Runtime& rt, const Node& node, OperandValue* out) const;
  bool measured(Runtime& rt, const Node& node, int32_t* value) const;
  Measure measureOf(const Node& node) const;
  template <Measure m>
  bool measuredBy(Runtime& rt, const Node& node, int32_t* value) const;
  bool textComparison(Runtime& rt, const Node& node, double* raw) const;
  bool joinItems(Runtime& rt, TextTrail* trail, KString& value) const;

  Node nodes_[kMaxNodes];
  ElementRef elements_[kMaxElements];
  int nodeCount_ = 0;
  int elementCount_ = 0;
  int root_ = -1;
  RootLoader loadRoot_ = loadRoot;
  int removed_ = 0;    // what the evaluation removes from the argument text
  char found_ = ' ';   // the delimiter it finds
  bool listItem_ = false;   // an item of a list: evaluate() writes the end-of-list flag
  bool endOfList_ = false;  // the flag the item leaves
  int height_ = 0;  // evaluations nested inside each other, the argument's own included
  int formTexts_ = 0;  // form texts taken
  ListItem items_[kMaxItems];
  int itemCount_ = 0;
  bool listNumbers_ = false;  // a list item is a number
  int8_t firstMade_ = -1;     // the form text that is all of the first item's text, or -1
};

}  // namespace kv
