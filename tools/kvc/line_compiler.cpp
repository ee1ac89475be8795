/*
 * Compiles one source line into the bytes stored for it, and tells a first pass what a line
 * declares and whether it makes a record. CompileLine trims the line, takes off a leading
 * directive and hands the rest to StatementCompiler, which writes the command token and passes
 * operands to TokenizeArguments. Calls are resolved to line numbers through ProgramNames, so the
 * declarations must be collected before any line is compiled. The operator mark and the length
 * limit are applied last, to the finished statement.
 */
#include "kvc/line_compiler.h"

#include "core/tokens.h"
#include "kvc/argument_tokenizer.h"
#include "kvc/program_names.h"
#include "kvc/source_text.h"
#include "kvc/stored_line.h"
#include "kvc/token_lookup.h"

namespace kv::tools {

namespace {

// Compiled statements stop at 254 bytes, mark included, while a [raw] record may use 255.
constexpr size_t kMaxStoredLine = 254;
constexpr size_t kMaxRecord = 255;

char Byte(Cmd c) { return static_cast<char>(c); }

// A user function's name: an identifier, optionally with a result-type suffix.
bool IsFunctionName(std::string_view s) {
  if (!s.empty() && IsParameterAccess(s.back())) s.remove_suffix(1);
  return IsIdentifier(s);
}

// A leading "[word]" and the text after it.
struct Directive {
  // CompileLine and DeclarationOf take an empty word as "no directive" and go on with the whole
  // line.
  std::string word;  // lower case; empty when the line has none
  std::string_view rest;
};

// "[Mark] X" gives the word "mark" and the rest "X". Without a closing bracket the text comes back
// unchanged. The rest is a view into s, so it lives only as long as the line.
Directive DirectiveOf(std::string_view s) {
  if (s.empty() || s[0] != '[') return {{}, s};
  size_t close = s.find(']');
  if (close == std::string_view::npos) return {{}, s};
  std::string word(s.substr(1, close - 1));
  for (char& c : word)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return {word, TrimLeft(s.substr(close + 1))};
}

class StatementCompiler {
 public:
  StatementCompiler(const ProgramNames& names, std::string* error) : names_(names), error_(*error) {}

  // A statement without its mark. `inner`: the statement of a single-line IF.
  bool compile(std::string_view s, bool inner, std::string* out) {
    // An empty statement inside a single-line IF adds no byte, so the stored line ends with its
    // ":".
    if (s.empty()) {
      if (!inner) out->push_back(Byte(Cmd::kNOP));
      return true;
    }
    if (s[0] == '\'') return text(Cmd::kREM, s.substr(1), out);
    // The "@" stays in the text passed on, because the tokenizer needs it to recognise the call.
    if (s[0] == '@') {
      out->push_back(Byte(Cmd::kEXPRESSION));
      return tokens(s, out);
    }
    std::string_view word = LeadingWord(s);
    if (word.empty()) return fail("statement expected at \"" + std::string(s.substr(0, 20)) + "\"");
    size_t end = word.size();
    // The colon has to be the last character. Labels are tested before keywords, so "IF:" is a
    // label too.
    if (end + 1 == s.size() && s[end] == ':') {  // a label
      out->push_back(Byte(Cmd::kNOP));
      out->append(s);
      return true;
    }
    std::string keyword = Upper(word);
    // The suffix joins the keyword only if a command of that full name exists; otherwise the next
    // check refuses the line.
    if (end < s.size() && IsKindSuffix(s[end]) && CommandCode(keyword + s[end])) keyword += s[end++];
    if (end < s.size() && !IsBlank(s[end])) return fail("unknown keyword \"" + std::string(s.substr(0, end + 1)) + "\"");
    std::string_view args = TrimLeft(s.substr(end));

    // The words handled from here to CALL come before the general lookup because each needs more
    // than a token followed by tokenized operands.
    if (keyword == "IF" || keyword == "IFNOT") return condition(keyword == "IFNOT", args, out);
    if (keyword == "REM") return text(Cmd::kREM, args, out);
    if (keyword == "NOP") return text(Cmd::kNOP, args, out);
    if (keyword == "PROC") {
      // The name is only checked here; callers find the procedure by its line number.
      if (!IsIdentifier(args)) return fail("PROC needs a name");
      out->push_back(Byte(Cmd::kPROC));
      return true;
    }
    if (keyword == "DEF") return definition(args, out);
    if (keyword == "CALL") return call(args, out);
    if (auto code = CommandCode(keyword)) {
      out->push_back(static_cast<char>(*code));
      return tokens(args, out);
    }
    // Reached only when no command matches, so a procedure that shares a command's name has to be
    // called with CALL.
    if (int line = names_.procedureLine(keyword)) return procedureCall(line, args, out);
    return fail("unknown keyword \"" + std::string(word) + "\"");
  }

 private:
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool tokens(std::string_view args, std::string* out) { return TokenizeArguments(args, names_, out, &error_); }

  bool text(Cmd token, std::string_view s, std::string* out) {
    out->push_back(Byte(token));
    out->append(DecodeText(s));
    return true;
  }

  bool condition(bool negated, std::string_view args, std::string* out) {
    // For "A=1 : X" the colon is at index 4: "A=1" is tokenized, ":" is written, and X is compiled
    // as a statement of its own. Without such a colon the condition opens a block.
    size_t colon = SourceConditionEnd(args);
    if (colon == std::string_view::npos) {
      out->push_back(negated ? Byte(Cmd::kIFNOT) : Byte(Cmd::kIF));
      return tokens(args, out);
    }
    out->push_back(negated ? Byte(Cmd::kIFNOT_LINE) : Byte(Cmd::kIF_LINE));
    if (!tokens(TrimRight(args.substr(0, colon)), out)) return false;
    out->push_back(':');
    // The inner statement gets its own string so that its first byte, the token, can be examined
    // before it is added.
    std::string statement;
    if (!compile(TrimLeft(args.substr(colon + 1)), true, &statement)) return false;
    if (!statement.empty() && (statement[0] == Byte(Cmd::kIF_LINE) || statement[0] == Byte(Cmd::kIFNOT_LINE)))
      return fail("a single-line IF cannot hold another single-line IF");
    out->append(statement);
    return true;
  }

  bool definition(std::string_view args, std::string* out) {
    size_t open = args.find('(');
    // A result-type suffix is allowed in the name. The name and "(" are then left out: F(1)X is
    // stored as the token, the filler and "1)X".
    if (open == std::string_view::npos || !IsFunctionName(args.substr(0, open)))
      return fail("DEF needs name(count)body");
    out->push_back(Byte(Cmd::kDEF));
    out->append(kDefinitionSkip, static_cast<char>(kDefinitionFiller));
    return tokens(args.substr(open + 1), out);
  }

  bool call(std::string_view args, std::string* out) {
    std::string_view name = LeadingWord(args);
    if (args.empty() || args[0] == '\\') {  // a target given as bytes: CALL \x0C\x00
      out->push_back(Byte(Cmd::kCALL));
      return tokens(args, out);
    }
    if (name.empty() || !IsWordStart(name[0]))
      return fail("CALL needs a procedure name (or the target line as \\xLL\\xHH)");
    int line = names_.procedureLine(name);
    if (line == 0) return fail("unknown procedure \"" + std::string(name) + "\"");
    std::string_view rest = args.substr(name.size());
    if (!rest.empty() && !IsBlank(rest[0])) return fail("blank expected after procedure name " + std::string(name));
    return procedureCall(line, TrimLeft(rest), out);
  }

  bool procedureCall(int line, std::string_view args, std::string* out) {
    if (line > 0xFFFF) return fail("procedure line beyond 65535");
    out->push_back(Byte(Cmd::kCALL));
    out->push_back(static_cast<char>(line & 0xFF));
    out->push_back(static_cast<char>(line >> 8));
    return tokens(args, out);
  }

  const ProgramNames& names_;
  std::string& error_;
};

}  // namespace

bool CompileLine(std::string_view line, const ProgramNames& names, CompiledLine* out, std::string* error) {
  *out = CompiledLine{};
  std::string_view s = Trim(line);
  // The kind stays kNothing, so a note succeeds without giving any bytes.
  if (!s.empty() && s[0] == '#') return true;
  Directive d = DirectiveOf(s);
  // These bytes bypass the statement compiler and get no operator mark.
  if (d.word == "raw" || d.word == "bytes") {
    out->bytes = DecodeText(d.rest);
    out->kind = d.word == "raw" ? CompiledLine::kRecord : CompiledLine::kFileBytes;
    if (out->kind == CompiledLine::kRecord && out->bytes.size() > kMaxRecord) {
      *error = "raw record of " + std::to_string(out->bytes.size()) + " bytes (at most 255)";
      return false;
    }
    return true;
  }
  // -1 means no directive was given; 0 and 1 force the mark off or on.
  int forced = -1;
  if (d.word == "mark" || d.word == "nomark") {
    forced = d.word == "mark";
    s = d.rest;
    // Directives do not combine: "[mark] [raw] x" is an error.
    if (!DirectiveOf(s).word.empty()) {
      *error = "[" + d.word + "] goes before a statement";
      return false;
    }
  } else if (!d.word.empty()) {
    *error = "unknown directive [" + d.word + "]";
    return false;
  }
  std::string statement;
  if (!StatementCompiler(names, error).compile(s, false, &statement)) return false;
  // The decision looks at the tokenized statement, because operator words can be recognised only
  // in stored form.
  bool mark = forced >= 0 ? forced == 1 : HasInfixOperator(statement);
  out->kind = CompiledLine::kRecord;
  out->bytes = mark ? std::string(1, static_cast<char>(kOperatorMark)) + statement : statement;
  // The mark counts: 254 statement bytes plus a mark make 255 and are refused.
  if (out->bytes.size() > kMaxStoredLine) {
    *error = "line too long: " + std::to_string(out->bytes.size()) + " bytes stored (at most 254)";
    return false;
  }
  return true;
}

Declaration DeclarationOf(std::string_view line) {
  Directive d = DirectiveOf(Trim(line));
  // A statement behind [mark] or [nomark] can still declare a name; any other directive leaves
  // empty text, which declares nothing.
  std::string_view s = d.word == "mark" || d.word == "nomark" ? d.rest : d.word.empty() ? Trim(line) : "";
  std::string keyword = Upper(LeadingWord(s));
  if (keyword != "PROC" && keyword != "DEF") return {};
  if (s.size() == keyword.size() || !IsBlank(s[keyword.size()])) return {};
  std::string_view rest = TrimLeft(s.substr(keyword.size()));
  // A malformed declaration returns an empty result without a message; CompileLine reports the
  // error when it reaches the line.
  if (keyword == "PROC") return IsIdentifier(rest) ? Declaration{keyword, std::string(rest)} : Declaration{};
  size_t open = rest.find('(');
  if (open == std::string_view::npos || !IsFunctionName(rest.substr(0, open))) return {};
  return {keyword, std::string(rest.substr(0, open))};
}

// Counts blank lines and lines that will not compile as well, since only notes and [bytes] lines
// are left out. Line numbers therefore do not depend on errors.
bool MakesRecord(std::string_view line) {
  std::string_view s = Trim(line);
  return !(!s.empty() && s[0] == '#') && DirectiveOf(s).word != "bytes";
}

}  // namespace kv::tools
