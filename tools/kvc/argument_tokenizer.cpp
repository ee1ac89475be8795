/*
 * Turns the operand text of a statement into its stored bytes and finds where a single-line
 * condition ends. A Tokenizer walks the text once, left to right: run() looks at the byte at i_
 * and picks a handler, which appends output and moves i_ past what it used. The handlers share
 * afterWord_, so a prefix or an operator word is judged by what was written just before it. User
 * functions are resolved through ProgramNames, which must already know the program's definitions.
 * SourceConditionEnd reads escapes by the same rules, so both agree on which quotes open or close
 * a literal.
 */
#include "kvc/argument_tokenizer.h"

#include "kvc/program_names.h"
#include "kvc/source_text.h"
#include "kvc/stored_line.h"
#include "kvc/token_lookup.h"

namespace kv::tools {

namespace {

class Tokenizer {
 public:
  Tokenizer(std::string_view s, const ProgramNames& names, std::string* out, std::string* error)
      : s_(s), names_(names), out_(*out), error_(*error) {}

  bool run() {
    while (i_ < s_.size()) {
      char c = s_[i_];
      // Escapes come before the string state because they are resolved inside literals too. An
      // escaped quote therefore never changes inString_.
      if (c == '\\') {
        backslash();
      } else if (inString_) {
        out_.push_back(c);
        ++i_;
        if (c == '"') inString_ = false;
      } else if (c == '"') {
        inString_ = true;
        plain(c);
      } else if (c == '@') {
        if (!call()) return false;
      } else if (IsSystemVariablePrefix(c) && !afterWord_ && i_ + 1 < s_.size() && IsWordStart(s_[i_ + 1])) {
        if (!systemVariable()) return false;
      } else if (IsWordStart(c)) {
        word();
      } else {
        plain(c);
      }
    }
    if (inString_) return fail("string literal not closed (write a lone quote as \\x22)");
    return true;
  }

 private:
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  void plain(char c) {
    out_.push_back(c);
    ++i_;
    afterWord_ = IsWordChar(c);
  }

  void backslash() {
    uint8_t b;
    if (i_ + 1 < s_.size() && s_[i_ + 1] == '\\') {
      out_.append("\\\\");
      i_ += 2;
    } else if (EscapeAt(s_, i_, &b)) {
      out_.push_back(static_cast<char>(b));
      i_ += 4;
    } else {
      out_.push_back('\\');
      ++i_;
    }
    // Whatever follows an escape starts afresh: in \x41AND the AND is still an operator word.
    afterWord_ = false;
  }

  // "@" opens a call: a built-in or user function by name, or a parameter slot.
  bool call() {
    size_t j = i_ + 1;
    afterWord_ = false;
    if (j + 1 < s_.size() && IsParameterAccess(s_[j]) && s_[j + 1] == '(') {
      out_.push_back('@');
      out_.push_back(s_[j]);
      // The "(" is consumed without being stored, so i_ lands on the first character after it.
      i_ = j + 2;
      return true;
    }
    // An "@" with no name after it is kept as it is, and the next character goes back to the main
    // loop.
    if (j >= s_.size() || !IsWordStart(s_[j])) {
      out_.push_back('@');
      i_ = j;
      return true;
    }
    size_t k = j + LeadingWord(s_.substr(j)).size();
    if (k < s_.size() && IsParameterAccess(s_[k])) ++k;  // the result-type suffix
    std::string name = Upper(s_.substr(j, k - j));
    if (k >= s_.size() || s_[k] != '(') return fail("\"(\" expected after @" + name);
    i_ = k + 1;
    // Built-in functions are looked up first, so a user function with the same name is not reached
    // from here.
    if (auto code = FunctionCode("@" + name)) {
      out_.push_back('@');
      out_.push_back(static_cast<char>(*code));
      return true;
    }
    int line = names_.functionLine(name);
    if (line == 0) return fail("unknown function @" + name);
    if (line > 0xFFFF) return fail("function @" + name + " is defined beyond line 65535");
    out_.push_back('@');
    out_.push_back(static_cast<char>(kUserFunctionCode));
    out_.push_back(static_cast<char>(line & 0xFF));
    out_.push_back(static_cast<char>(line >> 8));
    return true;
  }

  // A prefix that does not end a name, followed by a word: a system variable, or a
  // hexadecimal literal such as $FF.
  bool systemVariable() {
    char prefix = s_[i_];
    std::string_view word = LeadingWord(s_.substr(i_ + 1));
    std::string name = Upper(word);
    i_ += 1 + word.size();
    if (auto code = SystemVariableCode(prefix, name)) {
      out_.push_back(prefix);
      out_.push_back(static_cast<char>(*code));
      afterWord_ = false;
      return true;
    }
    // Only "$" can introduce a literal, and one character that is no hexadecimal digit makes the
    // word an error. The table was asked first, so a word that fits both readings is the variable.
    // A literal keeps its source case.
    bool hex = prefix == '$';
    for (char c : word) hex = hex && IsHexDigit(c);
    if (!hex) return fail("unknown system variable " + std::string(1, prefix) + name);
    out_.push_back(prefix);
    out_.append(word);
    afterWord_ = true;
    return true;
  }

  void word() {
    std::string_view w = LeadingWord(s_.substr(i_));
    std::string upper = Upper(w);
    size_t end = i_ + w.size();
    bool suffixFollows = end < s_.size() && IsKindSuffix(s_[end]);
    if (!afterWord_ && !suffixFollows && (upper == "MOD" || upper == "AND" || upper == "OR")) {
      out_.push_back(static_cast<char>(kOperatorMark));
      out_.push_back(upper[0]);
      afterWord_ = false;
    } else {
      out_.append(w);
      afterWord_ = true;
    }
    i_ = end;
  }

  std::string_view s_;
  const ProgramNames& names_;
  std::string& out_;
  std::string& error_;
  size_t i_ = 0;
  bool inString_ = false;
  bool afterWord_ = false;  // the last byte written continues a name or number
};

}  // namespace

bool TokenizeArguments(std::string_view source, const ProgramNames& names, std::string* out, std::string* error) {
  return Tokenizer(source, names, out, error).run();
}

size_t SourceConditionEnd(std::string_view s) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    uint8_t ignored;
    if (c == '\\' && i + 1 < s.size() && s[i + 1] == '\\') {
      // Both backslashes are skipped together; otherwise the second one in \\x22 would be read as
      // the start of an escape.
      ++i;
    } else if (EscapeAt(s, i, &ignored)) {
      // With the loop's own increment this passes all four characters, so an escaped quote,
      // bracket or colon has no effect on the state.
      i += 3;
    } else if (c == '"') {
      inString = !inString;
    } else if (!inString) {
      if (c == '(' || c == '[') ++depth;
      if (c == ')' || c == ']') --depth;
      // In a(1:2)=3 : X the colon at index 3 is at depth 1 and is passed over; the one at index 9
      // is returned.
      if (c == ':' && depth == 0) return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace kv::tools
