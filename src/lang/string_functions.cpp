// The handlers of the string and conversion functions: cutting, joining, searching,
// case, fields and replacing (lang/strings), number texts (@STR$, @FORMAT$), the code
// page conversions and @CRYPT$. Strings are read in mode 0 unless the function needs a
// string (mode 1); integers are taken from the integer result.
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/crypt.h"
#include "lang/format.h"
#include "lang/function_results.h"
#include "lang/functions.h"
#include "lang/number_text.h"
#include "lang/strings.h"
#include "sys/codepage.h"
#include "sys/regional.h"

namespace kv {

namespace {

void MidFunction(Runtime& rt) {
  const KString s = TextArgument(rt, ',');
  const int32_t position = IntegerArgument(rt, ',');
  const int32_t count = IntegerArgument(rt, ')');
  ReturnChecked(rt, MidText(s, position, count));
}

void LeftFunction(Runtime& rt) {
  const KString s = TextArgument(rt, ',');
  ReturnText(rt, LeftText(s, IntegerArgument(rt, ')')).view());
}

void RightFunction(Runtime& rt) {
  const KString s = TextArgument(rt, ',');
  ReturnChecked(rt, RightText(s, IntegerArgument(rt, ')')));
}

void DeleteFunction(Runtime& rt) {
  const KString s = TextArgument(rt, ',');
  const int32_t position = IntegerArgument(rt, ',');
  const int32_t count = IntegerArgument(rt, ')');
  ReturnChecked(rt, DeleteText(s, position, count));
}

void InsertFunction(Runtime& rt) {
  const KString t = TextArgument(rt, ',');
  const KString s = TextArgument(rt, ',');
  ReturnChecked(rt, InsertText(t, s, IntegerArgument(rt, ')')));
}

void JoinFunction(Runtime& rt) {
  const KString s = TextArgument(rt, ',');
  const KString t = TextArgument(rt, ')');
  ReturnText(rt, JoinTexts(s, t).view());
}

void LengthFunction(Runtime& rt) { ReturnInteger(rt, TextArgument(rt, ')').size()); }

void FindFunction(Runtime& rt) {
  const KString t = TextArgument(rt, ',');
  const KString s = TextArgument(rt, ')');
  ReturnInteger(rt, FindText(t, s));
}

void CodeFunction(Runtime& rt) { ReturnInteger(rt, FirstCode(TextArgument(rt, ')').view())); }
void CharacterFunction(Runtime& rt) { ReturnText(rt, CharacterText(IntegerArgument(rt, ')')).view()); }
void SpaceFunction(Runtime& rt) { ReturnText(rt, SpaceText(IntegerArgument(rt, ')')).view()); }

void RepeatFunction(Runtime& rt) {
  const KString s = TextArgument(rt, ',');
  ReturnText(rt, RepeatText(s, IntegerArgument(rt, ')')).view());
}

using TextOperation = KString (*)(const KString&);

// @TRIM$, @UPPER$, @LOWER$, @TOOEM$, @TOANSI$: one string in, one out.
template <TextOperation operation, int mode = kAnyType>
void TextToTextFunction(Runtime& rt) {
  ReturnText(rt, operation(TextArgument(rt, ')', mode)).view());
}

void FieldFunction(Runtime& rt) {
  const KString s = TextArgument(rt, ',');
  const int32_t field = IntegerArgument(rt, ',');
  const KString separator = TextArgument(rt, ')');
  ReturnChecked(rt, FieldText(s, field, separator));
}

void ReplaceFunction(Runtime& rt) {
  const KString s = TextArgument(rt, ',');
  const KString find = TextArgument(rt, ',', kString);
  const KString with = TextArgument(rt, ')', kString);
  ReturnText(rt, ReplaceText(s, find, with).view());
}

// A float in fixed-point with the set decimals, any other value as its integer result;
// right-aligned in the number width. The same text as a variable of the kind gives.
void StrFunction(Runtime& rt) {
  Evaluate(rt, ')', kAnyType);
  Results& r = rt.result;
  r.setValueText(rt.format, r.type, r.integer, r.real);
  r.type = Type::String;
}

void FormatFunction(Runtime& rt) {
  const KString picture = TextArgument(rt, ',', kString);
  const double x = FloatArgument(rt, ')');
  ReturnText(rt, FormatNumber(picture, x, sys::RegionalNumberSeparators()).view());
}

void CryptFunction(Runtime& rt) { ReturnText(rt, Crypt(rt.cryptKey, TextArgument(rt, ')', kString)).view()); }

const FunctionEntry kStringFunctions[] = {
    {Code(Fn::kMID_S), MidFunction, nullptr, TextFunction::Mid},
    {Code(Fn::kLEFT_S), LeftFunction, nullptr, TextFunction::Left},
    {Code(Fn::kRIGHT_S), RightFunction, nullptr, TextFunction::Right},
    {Code(Fn::kDEL_S), DeleteFunction},
    {Code(Fn::kINS_S), InsertFunction},
    {Code(Fn::kADD_S), JoinFunction, nullptr, TextFunction::Join},
    {Code(Fn::kLEN), LengthFunction, nullptr, TextFunction::Length},
    {Code(Fn::kINSTR), FindFunction, nullptr, TextFunction::Find},
    {Code(Fn::kORD), CodeFunction, nullptr, TextFunction::Code},
    {Code(Fn::kCHR_S), CharacterFunction, nullptr, TextFunction::Character},
    {Code(Fn::kSPACE_S), SpaceFunction, nullptr, TextFunction::Space},
    {Code(Fn::kREPEAT_S), RepeatFunction, nullptr, TextFunction::Repeat},
    {Code(Fn::kTRIM_S), TextToTextFunction<TrimText>, nullptr, TextFunction::Trim},
    {Code(Fn::kUPPER_S), TextToTextFunction<UpperText>, nullptr, TextFunction::Upper},
    {Code(Fn::kLOWER_S), TextToTextFunction<LowerText>, nullptr, TextFunction::Lower},
    {Code(Fn::kSUBSTR_S), FieldFunction},
    {Code(Fn::kREPLACE_S), ReplaceFunction},
    {Code(Fn::kTOOEM_S), TextToTextFunction<sys::AnsiToOemText, kString>},
    {Code(Fn::kTOANSI_S), TextToTextFunction<sys::OemToAnsiText, kString>},
    {Code(Fn::kSTR_S), StrFunction, nullptr, TextFunction::Str},
    {Code(Fn::kFORMAT_S), FormatFunction},
    {Code(Fn::kCRYPT_S), CryptFunction},
};

}  // namespace

void RegisterStringFunctions(FunctionTable& table) { table.add(kStringFunctions); }

}  // namespace kv
