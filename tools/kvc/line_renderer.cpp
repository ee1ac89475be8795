/*
 * Turns a stored program line back into source text that compiles to the same bytes.
 * StatementRenderer chooses a source form by the first byte and returns nullopt where none fits.
 * RenderStoredLine adds a mark directive where one is needed and compiles the text again to
 * compare it with the stored line. If no form fits or the comparison fails, the line is given as
 * [raw] bytes. Names come from ProgramNames, and the same object serves both rendering and the
 * check.
 */
#include "kvc/line_renderer.h"

#include <optional>

#include "core/tokens.h"
#include "kvc/argument_renderer.h"
#include "kvc/cp1252.h"
#include "kvc/line_compiler.h"
#include "kvc/program_names.h"
#include "kvc/source_text.h"
#include "kvc/stored_line.h"

namespace kv::tools {

namespace {

bool IsLabelText(std::string_view s) {
  // "START:" passes. "A B:" does not, because its leading word is shorter than everything before
  // the colon.
  return s.size() >= 2 && s.back() == ':' && LeadingWord(s).size() == s.size() - 1;
}

// Argument text after a keyword or a name: the writer drops the blanks before it.
std::string Operands(std::string_view args, const ProgramNames& names) {
  // Only the front edge is escaped here; trailing blanks are dealt with once for the whole line in
  // RenderStoredLine.
  return EscapeEdgeBlanks(RenderArguments(args, names), true, false);
}

std::string WithOperands(std::string head, std::string_view args, const ProgramNames& names) {
  if (args.empty()) return head;
  return head + " " + Operands(args, names);
}

std::string Escaped(std::string_view bytes) {
  std::string s;
  for (char c : bytes) AppendEscape(static_cast<uint8_t>(c), &s);
  return s;
}

class StatementRenderer {
 public:
  StatementRenderer(int lineNumber, const ProgramNames& names) : lineNumber_(lineNumber), names_(names) {}

  // `inner`: the statement of a single-line IF.
  std::optional<std::string> render(std::string_view line, bool inner) const {
    if (line.empty()) return inner ? std::optional<std::string>("") : std::nullopt;
    uint8_t token = static_cast<uint8_t>(line[0]);
    std::string_view args = line.substr(1);
    switch (token) {
      case uint8_t(Cmd::kNOP):
        // A lone no-op becomes an empty source line. Inside a single-line IF an empty statement
        // would compile to no byte at all, so there it has to be written out as NOP.
        if (args.empty()) return inner ? "NOP" : "";
        if (IsLabelText(args)) return std::string(args);
        return "NOP " + EscapeEdgeBlanks(RenderText(args, true), true, false);
      case uint8_t(Cmd::kREM):
        return "'" + RenderText(args, true);
      case uint8_t(Cmd::kEXPRESSION): {
        std::string expression = RenderArguments(args, names_);
        // The compiler recognises an expression statement only by its leading "@", so anything
        // else has no source form.
        if (expression.empty() || expression[0] != '@') return std::nullopt;
        return expression;
      }
      case uint8_t(Cmd::kIF_LINE):
      case uint8_t(Cmd::kIFNOT_LINE):
        return singleLineCondition(token == uint8_t(Cmd::kIFNOT_LINE), args, inner);
      case uint8_t(Cmd::kPROC): {
        // The stored line does not hold the name, so it is looked up by line number. A PROC inside
        // a single-line IF, or one with extra bytes after the token, is left to the raw form.
        std::string name = inner ? "" : names_.procedureAt(lineNumber_);
        if (name.empty() || !args.empty()) return std::nullopt;
        return "PROC " + name;
      }
      case uint8_t(Cmd::kDEF): {
        std::string name = inner ? "" : names_.functionAt(lineNumber_);
        // The compiler writes exactly this filler, so a definition with other bytes there could
        // not be reproduced.
        if (name.empty() || args.substr(0, kDefinitionSkip) != std::string(kDefinitionSkip, kDefinitionFiller))
          return std::nullopt;
        return "DEF " + name + "(" + RenderArguments(args.substr(kDefinitionSkip), names_);
      }
      case uint8_t(Cmd::kCALL):
        return call(args);
      default: {
        std::string_view keyword = CommandName(token);
        if (keyword.empty()) return std::nullopt;
        return WithOperands(std::string(keyword), args, names_);
      }
    }
  }

 private:
  std::optional<std::string> singleLineCondition(bool negated, std::string_view args, bool inner) const {
    size_t colon = ConditionEnd(args);
    // A nested single-line IF is given up here because the compiler refuses it.
    if (inner || colon == std::string_view::npos) return std::nullopt;
    std::optional<std::string> statement = render(args.substr(colon + 1), true);
    if (!statement) return std::nullopt;
    // Both ends are escaped because the compiler trims the condition on each side before
    // tokenizing it.
    std::string condition = EscapeEdgeBlanks(RenderArguments(args.substr(0, colon), names_), true, true);
    std::string text = std::string(negated ? "IFNOT " : "IF ") + condition + " :";
    if (!statement->empty()) text += " " + *statement;
    return text;
  }

  std::optional<std::string> call(std::string_view args) const {
    if (args.size() >= 2) {
      int target = static_cast<uint8_t>(args[0]) | static_cast<uint8_t>(args[1]) << 8;
      std::string name = names_.procedureAt(target);
      if (!name.empty()) return WithOperands(name, args.substr(2), names_);
    }
    if (args.empty()) return "CALL";
    // A target that is no PROC line: its two bytes as escapes.
    std::string_view target = args.substr(0, 2);
    // The leading backslash is what makes the compiler read the target as bytes. If only one byte
    // is left, substr returns just that one, and it is escaped the same way.
    return "CALL " + Escaped(target) + RenderArguments(args.substr(target.size()), names_);
  }

  int lineNumber_;
  const ProgramNames& names_;
};

// Whether `text` compiles back into `stored`.
bool CompilesTo(const std::string& text, std::string_view stored, const ProgramNames& names) {
  std::string bytes, error;
  CompiledLine line;
  // The text goes through the same steps as real source, the conversion from UTF-8 included. A
  // note or a [bytes] line would not count as a match, since the kind must be a record.
  return Utf8ToCp1252(text, &bytes, &error) && CompileLine(bytes, names, &line, &error) &&
         line.kind == CompiledLine::kRecord && line.bytes == stored;
}

std::string RawForm(std::string_view stored) {
  // Blanks at both edges are escaped because the compiler trims the line and the space after the
  // directive.
  std::string payload = EscapeEdgeBlanks(RenderText(stored, false), true, true);
  return payload.empty() ? "[raw]" : "[raw] " + payload;
}

}  // namespace

RenderedLine RenderStoredLine(std::string_view stored, int lineNumber, const ProgramNames& names) {
  bool mark = !stored.empty() && static_cast<uint8_t>(stored[0]) == kOperatorMark;
  std::string_view line = mark ? stored.substr(1) : stored;
  // An empty record, or one that holds only the mark, has no statement to render and goes straight
  // to the raw form.
  if (!line.empty()) {
    if (std::optional<std::string> statement = StatementRenderer(lineNumber, names).render(line, false)) {
      std::string text = EscapeEdgeBlanks(*statement, false, true);
      // A directive appears only where the stored mark differs from what the compiler would choose
      // by itself. An unmarked line that contains an infix operator gets [nomark].
      if (mark != HasInfixOperator(line)) text = (mark ? "[mark]" : "[nomark]") + (text.empty() ? "" : " " + text);
      if (CompilesTo(text, stored, names)) return {text, true};
    }
  }
  // The false flag tells the caller that no statement form was found for this line.
  return {RawForm(stored), false};
}

}  // namespace kv::tools
