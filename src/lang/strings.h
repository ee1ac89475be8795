// The string functions: cutting, joining, searching, converting case. Positions count
// from 1; every result is cut at 255 characters by KString.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/kstring.h"

namespace kv {

// A string result, or the message to raise instead (0 for none).
struct TextResult {
  KString text;
  int error = 0;
};

TextResult MidText(const KString& s, int32_t position, int32_t count);     // @MID$
KString LeftText(const KString& s, int32_t count);                          // @LEFT$
TextResult RightText(const KString& s, int32_t count);                      // @RIGHT$
TextResult DeleteText(const KString& s, int32_t position, int32_t count);   // @DEL$
TextResult InsertText(const KString& t, const KString& s, int32_t position);  // @INS$
KString JoinTexts(const KString& s, const KString& t);                      // @ADD$
int32_t FindText(const KString& t, const KString& s);                       // @INSTR
int32_t FirstCode(std::string_view s);                                       // @ORD
KString CharacterText(int32_t code);                                        // @CHR$
KString SpaceText(int32_t count);                                           // @SPACE$
KString RepeatText(const KString& s, int32_t times);                        // @REPEAT$
KString TrimText(const KString& s);                                         // @TRIM$
KString UpperText(const KString& s);                                        // @UPPER$
KString LowerText(const KString& s);                                        // @LOWER$
TextResult FieldText(const KString& s, int32_t field, const KString& separator);  // @SUBSTR$
KString ReplaceText(const KString& s, const KString& find, const KString& with);  // @REPLACE$

// The parts of `s` that @MID$, @LEFT$ and @RIGHT$ give, and the position @INSTR finds,
// on views (the functions above work through them); `error`: the message to raise instead.
std::string_view MidPart(std::string_view s, int32_t position, int32_t count, int* error);
std::string_view LeftPart(std::string_view s, int32_t count);
std::string_view RightPart(std::string_view s, int32_t count, int* error);
int32_t FindPosition(std::string_view t, std::string_view s);
// @LOWER$ in place (UpperCase in lang/names.h is @UPPER$).
void LowerCase(KString& s);
// `s` upper-cased or lower-cased into `out`, in one pass.
void CaseChanged(std::string_view s, bool upper, KString& out);

}  // namespace kv
