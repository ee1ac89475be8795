/*
 * Turns one UTF-8 script line into a Statement. ParseLine converts the line to Windows-1252,
 * passes over blank and comment lines, then draws tokens from a Tokenizer: the first becomes the
 * name, later ones arguments or options. Escapes and variables are resolved while a token is being
 * read, so a substituted value is neither split at its blanks nor scanned again. The token loop
 * stops the same way at the end of the line and on an error; only the error text tells them apart.
 */
#include "script.h"

#include <cctype>

#include "text.h"

namespace kvd {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Keeps references to the text and the variables, so both must outlive it.
class Tokenizer {
 public:
  Tokenizer(const std::string& text, const Variables& vars) : s_(text), vars_(vars) {}

  // Reads the next token; false at the end of the line or on an error.
  bool next(std::string* token, std::string* key, bool* isOption) {
    while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
    if (pos_ >= s_.size()) return false;
    token->clear();
    *isOption = false;
    bool quotedSeen = false;
    while (pos_ < s_.size() && !IsBlank(s_[pos_])) {
      char c = s_[pos_];
      if (c == '"') {
        quotedSeen = true;
        ++pos_;
        if (!quoted(token)) return false;
      } else if (c == '$' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '{') {
        if (!variable(token)) return false;
      } else if (c == '=' && !*isOption && !quotedSeen && IsIdentifier(*token)) {
        *key = *token;
        // The text so far was the key, and the value now gathers in the same token. Only the first
        // = after a bare identifier counts: a=b=c gives key a with value b=c, while "a"=b stays an
        // argument.
        token->clear();
        *isOption = true;
        ++pos_;
      } else {
        *token += c;
        ++pos_;
      }
    }
    // The token may be empty: "" is a valid empty argument.
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  static bool IsIdentifier(const std::string& t) {
    if (t.empty()) return false;
    for (char c : t)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
  }

  bool quoted(std::string* token) {
    while (pos_ < s_.size()) {
      char c = s_[pos_++];
      if (c == '"') return true;
      if (c == '$' && pos_ < s_.size() && s_[pos_] == '{') {
        // Steps back onto the $, where variable expects the position to be.
        --pos_;
        if (!variable(token)) return false;
        continue;
      }
      if (c != '\\') {
        *token += c;
        continue;
      }
      // A backslash that ends the line is reported as a missing closing quote.
      if (pos_ >= s_.size()) break;
      char e = s_[pos_++];
      switch (e) {
        case 'n': *token += '\n'; break;
        case 'r': *token += '\r'; break;
        case 't': *token += '\t'; break;
        case '\\': *token += '\\'; break;
        case '"': *token += '"'; break;
        case '$': *token += '$'; break;
        case 'x': {
          // A digit missing at the end of the line gives -1 like a wrong one. With both present,
          // \x41 gives 4 * 16 + 1 = 65.
          int hi = pos_ < s_.size() ? HexDigit(s_[pos_]) : -1;
          int lo = pos_ + 1 < s_.size() ? HexDigit(s_[pos_ + 1]) : -1;
          if (hi < 0 || lo < 0) return fail("\\x needs two hex digits");
          *token += static_cast<char>(hi * 16 + lo);
          pos_ += 2;
          break;
        }
        default: return fail(std::string("unknown escape \\") + e);
      }
    }
    return fail("text without closing quote");
  }

  bool variable(std::string* token) {
    size_t close = s_.find('}', pos_);
    if (close == std::string::npos) return fail("${ without }");
    // The name starts two characters after the $: for ${DIR} at position 0 the brace closes at 5,
    // so the length is 5 - 0 - 2 = 3.
    std::string name = s_.substr(pos_ + 2, close - pos_ - 2);
    auto it = vars_.find(name);
    if (it == vars_.end()) return fail("unknown variable " + name);
    *token += it->second;
    pos_ = close + 1;
    return true;
  }

  bool fail(const std::string& why) {
    error_ = why;
    return false;
  }

  const std::string& s_;
  const Variables& vars_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace

bool ParseLine(const std::string& utf8, const Variables& vars, Statement* out, std::string* error) {
  out->name.clear();
  out->args.clear();
  out->options.clear();
  std::string text;
  if (!Utf8ToCp1252(utf8, &text)) {
    *error = "line holds a character that Windows-1252 lacks";
    return false;
  }
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || text[first] == '#') return true;
  Tokenizer tokens(text, vars);
  std::string token, key;
  bool isOption = false;
  bool haveName = false;
  while (tokens.next(&token, &key, &isOption)) {
    if (!haveName) {
      // An option in first place leaves haveName false, which is reported below.
      if (isOption) break;
      out->name = token;
      haveName = true;
    } else if (isOption) {
      // A key given twice keeps its last value.
      out->options[key] = token;
    } else {
      out->args.push_back(token);
    }
  }
  if (!tokens.error().empty()) {
    *error = tokens.error();
    return false;
  }
  if (!haveName) {
    *error = "a line must start with a command";
    return false;
  }
  return true;
}

}  // namespace kvd
