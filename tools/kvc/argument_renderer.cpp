/*
 * Turns stored argument text into source text in one pass from left to right. The loop in run()
 * picks a handler by the current byte; the handler emits a piece, moves i_ past what it used and
 * sets afterWord_ for the decisions that follow. Output goes through emit(), which looks after
 * backslashes that would otherwise pair up. Where the plain form would be read back as something
 * else, the handlers write an escape.
 */
#include "kvc/argument_renderer.h"

#include "core/tokens.h"
#include "kvc/cp1252.h"
#include "kvc/program_names.h"
#include "kvc/source_text.h"
#include "kvc/stored_line.h"
#include "kvc/token_lookup.h"

namespace kv::tools {

namespace {

class Renderer {
 public:
  Renderer(std::string_view s, const ProgramNames& names) : s_(s), names_(names) {}

  std::string run() {
    while (i_ < s_.size()) {
      char c = s_[i_];
      // Tested before the string state, because a backslash needs the same care inside quotes.
      // Calls, operators and words are recognised outside strings only.
      if (c == '\\') {
        backslash();
      } else if (inString_) {
        if (c == '"') inString_ = false;
        byte(c);
      } else if (c == '"') {
        inString_ = true;
        byte(c);
      } else if (c == '@') {
        call();
      } else if (static_cast<uint8_t>(c) == kOperatorMark) {
        wordOperator();
      } else if (IsSystemVariablePrefix(c) && !afterWord_ && i_ + 1 < s_.size()) {
        prefix();
      } else if (IsWordStart(c)) {
        word();
      } else {
        byte(c);
      }
    }
    return out_;
  }

 private:
  // Every piece goes through here: a lone backslash just before a piece that starts with
  // a backslash would pair with it, so it becomes an escape itself.
  void emit(std::string_view piece) {
    // The sizes are equal only if nothing followed the lone backslash. A "\" followed by the piece
    // "\x41" thus becomes "\x5C\x41" instead of starting with a pair.
    if (!piece.empty() && piece[0] == '\\' && loneBackslashEnd_ == out_.size())
      out_.replace(out_.size() - 1, 1, "\\x5C");
    out_.append(piece);
    loneBackslashEnd_ = std::string::npos;
  }

  void escape(uint8_t b) {
    std::string e;
    AppendEscape(b, &e);
    emit(e);
  }

  // One byte shown as itself where it can be, else escaped.
  void byte(char c) {
    uint8_t b = static_cast<uint8_t>(c);
    ++i_;
    afterWord_ = IsWordChar(c);
    if (!NeedsEscape(b, true)) {
      std::string text;
      if (b < 0x80)
        text.push_back(c);
      else
        AppendAsUtf8(b, &text);
      emit(text);
    } else {
      escape(b);
    }
  }

  void backslash() {
    afterWord_ = false;
    uint8_t ignored;
    if (i_ + 1 < s_.size() && s_[i_ + 1] == '\\') {
      emit("\\\\");
      i_ += 2;
    } else if (EscapeAt(s_, i_, &ignored)) {
      // With the characters after it this backslash would read as an escape. Only the backslash is
      // used up here; the rest follows as ordinary text.
      escape('\\');
      ++i_;
    } else {
      emit("\\");
      loneBackslashEnd_ = out_.size();
      ++i_;
    }
  }

  void call() {
    afterWord_ = false;
    size_t n = CallUnitLength(s_, i_);
    if (n < 2) {
      emit("@");
      ++i_;
      return;
    }
    uint8_t code = static_cast<uint8_t>(s_[i_ + 1]);
    std::string_view builtin = FunctionName(code);
    if (!builtin.empty()) {
      // The stored unit stands for the opening bracket too, so it is added here; the closing one
      // comes from the text itself.
      emit(std::string(builtin) + "(");
    } else if (IsParameterAccess(static_cast<char>(code))) {
      emit(std::string("@") + static_cast<char>(code) + "(");
    } else {
      int line = n == 4 ? static_cast<uint8_t>(s_[i_ + 2]) | static_cast<uint8_t>(s_[i_ + 3]) << 8 : 0;
      std::string name = code == kUserFunctionCode && line ? names_.functionAt(line) : std::string();
      if (!name.empty()) {
        emit("@" + name + "(");
      } else {
        emit("@");
        for (size_t k = 1; k < n; ++k) escape(static_cast<uint8_t>(s_[i_ + k]));
      }
    }
    i_ += n;
  }

  bool continuesWord(size_t at) const { return at < s_.size() && (IsWordChar(s_[at]) || IsKindSuffix(s_[at])); }

  void wordOperator() {
    // Saved before the reset, as the choice below depends on what came before the operator.
    bool glued = afterWord_;
    afterWord_ = false;
    char letter = i_ + 1 < s_.size() ? s_[i_ + 1] : 0;
    const char* word = letter == 'M' ? "MOD" : letter == 'A' ? "AND" : letter == 'O' ? "OR" : nullptr;
    if (!word) {
      escape(kOperatorMark);
      ++i_;
      return;
    }
    // After a name A the plain word would give "AMOD", a single word, so the mark and its letter
    // are escaped when a word touches either side.
    if (!glued && !continuesWord(i_ + 2)) {
      emit(word);
    } else {
      escape(kOperatorMark);
      escape(static_cast<uint8_t>(letter));
    }
    i_ += 2;
  }

  // A prefix character where a system variable may start.
  void prefix() {
    char p = s_[i_];
    uint8_t next = static_cast<uint8_t>(s_[i_ + 1]);
    if (IsSystemVariableCode(next)) {
      std::string name = SystemVariableSource(p, next);
      if (!name.empty() && !continuesWord(i_ + 2)) {
        emit(name);
        i_ += 2;
        afterWord_ = false;
        return;
      }
    } else if (IsWordStart(static_cast<char>(next))) {
      std::string_view w = LeadingWord(s_.substr(i_ + 1));
      // With '$', a word of hex digits such as $FF stays as it is, unless it names a system
      // variable.
      bool hex = p == '$' && !SystemVariableCode(p, Upper(w));
      for (char c : w) hex = hex && IsHexDigit(c);
      if (hex) {
        emit(std::string(1, p) + std::string(w));
        i_ += 1 + w.size();
        afterWord_ = true;
      } else {
        escape(static_cast<uint8_t>(p));  // would read as an unknown system variable
        ++i_;
        afterWord_ = false;
      }
      return;
    }
    byte(p);
  }

  void word() {
    std::string_view w = LeadingWord(s_.substr(i_));
    std::string upper = Upper(w);
    bool operatorWord = upper == "MOD" || upper == "AND" || upper == "OR";
    // A plain MOD becomes \x4DOD, which keeps it from turning into the operator. With a kind
    // suffix it is a name and needs no escape.
    if (!afterWord_ && operatorWord && !IsKindSuffix(i_ + w.size() < s_.size() ? s_[i_ + w.size()] : 0)) {
      escape(static_cast<uint8_t>(w[0]));  // plain letters, not the operator
      emit(w.substr(1));
    } else {
      emit(w);
    }
    i_ += w.size();
    afterWord_ = true;
  }

  std::string_view s_;
  // Refers to the caller's object, as s_ does to its text, so both must outlive the Renderer.
  const ProgramNames& names_;
  std::string out_;
  size_t i_ = 0;
  bool inString_ = false;
  bool afterWord_ = false;  // mirrors the tokenizer: the last byte continues a name or number
  // Length of out_ just after a lone backslash was written; npos when there is none to watch.
  size_t loneBackslashEnd_ = std::string::npos;
};

}  // namespace

std::string RenderArguments(std::string_view stored, const ProgramNames& names) { return Renderer(stored, names).run(); }

}  // namespace kv::tools
