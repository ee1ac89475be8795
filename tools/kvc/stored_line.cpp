#include "kvc/stored_line.h"

#include <algorithm>

#include "core/program.h"
#include "core/tokens.h"
#include "kvc/source_text.h"
#include "kvc/token_lookup.h"

namespace kv::tools {

namespace {

bool IsInfixCharacter(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '\\' || c == '=' || c == '<' || c == '>';
}

bool IsWordOperatorPair(std::string_view s, size_t i) {
  return static_cast<uint8_t>(s[i]) == kOperatorMark && i + 1 < s.size() &&
         (s[i + 1] == 'M' || s[i + 1] == 'A' || s[i + 1] == 'O');
}

bool StartsNumber(std::string_view s, size_t i) {
  return i < s.size() && (IsDigit(s[i]) || (s[i] == '.' && i + 1 < s.size() && IsDigit(s[i + 1])));
}

// Digits, fraction and exponent (with its sign) of a decimal number at s[i].
size_t NumberEnd(std::string_view s, size_t i) {
  while (i < s.size() && (IsDigit(s[i]) || s[i] == '.')) ++i;
  // The exponent needs a digit: 1E+5 is one number, but in 1E+A the scan stops before the E and
  // the plus is later found as an operator.
  if (i + 1 < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    size_t j = i + 1;
    if (s[j] == '+' || s[j] == '-') ++j;
    if (j < s.size() && IsDigit(s[j])) {
      i = j;
      while (i < s.size() && IsDigit(s[i])) ++i;
    }
  }
  return i;
}

struct Segment {
  std::string_view text;
  size_t skip = std::string_view::npos;  // position of a character that is no operator
  bool externalBody = false;             // a definition: "!" or "*" may open the body
};

bool SegmentHasOperator(const Segment& seg) {
  std::string_view s = seg.text;
  // True where an operand may begin, which makes a minus before a number its sign: -5 holds no
  // operator, while A-5 and -A do.
  bool operandStart = true;
  int depth = 0;
  size_t bodyStart = std::string_view::npos;
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (i == bodyStart && (c == '!' || c == '*')) {
      ++i;
      operandStart = true;
      continue;
    }
    if (c == '"') {
      size_t close = s.find('"', i + 1);
      i = close == std::string_view::npos ? s.size() : close + 1;
      operandStart = false;
    } else if (c == '@') {
      // The unit counts as an opening parenthesis that a later ) closes.
      i += CallUnitLength(s, i);
      ++depth;
      operandStart = true;
    } else if (IsWordOperatorPair(s, i)) {
      return true;
    } else if (IsBlank(c)) {
      ++i;
    } else if (c == '-' && operandStart && StartsNumber(s, i + 1)) {
      i = NumberEnd(s, i + 1);
      operandStart = false;
    } else if (StartsNumber(s, i)) {
      i = NumberEnd(s, i);
      operandStart = false;
    } else if (IsWordStart(c)) {
      while (i < s.size() && IsWordChar(s[i])) ++i;
      if (i < s.size() && IsKindSuffix(s[i])) ++i;
      operandStart = false;
    } else if (IsSystemVariablePrefix(c) && i + 1 < s.size() &&
               (IsSystemVariableCode(static_cast<uint8_t>(s[i + 1])) || IsWordChar(s[i + 1]))) {
      i += 2;  // a system variable, or a literal in hexadecimal, octal or base 2
      while (i < s.size() && IsWordChar(s[i])) ++i;
      operandStart = false;
    } else if (IsInfixCharacter(c)) {
      if (i != seg.skip) return true;
      ++i;
      operandStart = true;
    } else {
      if (c == '(') ++depth;
      // The first unmatched ) of a definition ends its parameters. In X)*Y the depth falls to -1
      // at index 1, so the body starts at 2 and the * there is no operator.
      if (c == ')' && --depth < 0 && seg.externalBody && bodyStart == std::string_view::npos) bodyStart = i + 1;
      operandStart = c == '(' || c == '[' || c == ',' || c == ';' || c == ':';
      ++i;
    }
  }
  return false;
}

}  // namespace

size_t CallUnitLength(std::string_view s, size_t i) {
  if (i + 1 >= s.size()) return s.size() - i;
  uint8_t code = static_cast<uint8_t>(s[i + 1]);
  // The length is cut at the end of the text but is at least 1 for an i inside s, so the scanning
  // loops advance.
  size_t n = IsBuiltinFunctionCode(code) || IsParameterAccess(static_cast<char>(code)) ? 2 : 4;
  return std::min(n, s.size() - i);
}

size_t ConditionEnd(std::string_view args) {
  int depth = 0;
  for (size_t i = 0; i < args.size();) {
    char c = args[i];
    if (c == '"') {
      size_t close = args.find('"', i + 1);
      if (close == std::string_view::npos) return std::string_view::npos;
      i = close + 1;
      continue;
    }
    if (c == '@') {
      i += CallUnitLength(args, i);
      ++depth;
      continue;
    }
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
    // Colons inside brackets, calls and strings are passed over: in A[1:2]:B the result is 6.
    if (c == ':' && depth == 0) return i;
    ++i;
  }
  return std::string_view::npos;
}

bool HasInfixOperator(std::string_view line) {
  if (line.empty()) return false;
  uint8_t token = static_cast<uint8_t>(line[0]);
  std::string_view args = line.substr(1);
  switch (token) {
    case uint8_t(Cmd::kREM):
    case uint8_t(Cmd::kNOP):
      return false;
    case uint8_t(Cmd::kIF_LINE):
    case uint8_t(Cmd::kIFNOT_LINE): {
      size_t colon = ConditionEnd(args);
      if (colon == std::string_view::npos) return SegmentHasOperator({args});
      // What follows the colon is a command with its own token, so the same rules apply to it; a
      // REM there holds no operator.
      return SegmentHasOperator({args.substr(0, colon)}) || HasInfixOperator(args.substr(colon + 1));
    }
    case uint8_t(Cmd::kLET):
      // The first = is the assignment, so A=1 has no operator and A=B=1 has one at its second =.
      return SegmentHasOperator({args, args.find('=')});
    case uint8_t(Cmd::kDEF):
      return SegmentHasOperator({args.substr(std::min(kDefinitionSkip, args.size())), std::string_view::npos, true});
    case uint8_t(Cmd::kCALL):
      // Two argument bytes are skipped, so a 2B among them is not read as a plus.
      return SegmentHasOperator({args.substr(std::min<size_t>(2, args.size()))});
    default:
      return SegmentHasOperator({args});
  }
}

std::string_view WithoutMark(std::string_view line) {
  return !line.empty() && static_cast<uint8_t>(line[0]) == kOperatorMark ? line.substr(1) : line;
}

uint8_t TokenOf(std::string_view record) {
  std::string_view line = WithoutMark(record);
  // An empty record and one with only the mark byte both give 0.
  return line.empty() ? 0 : static_cast<uint8_t>(line[0]);
}

bool EndsProgram(std::string_view record) {
  return record.size() <= static_cast<size_t>(kMaxLineBytes) && TokenOf(record) == uint8_t(Cmd::kEND);
}

}  // namespace kv::tools

