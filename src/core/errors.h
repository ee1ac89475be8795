// Reporting runtime errors: fatal errors end the run, warnings let the user go on.
// The error mode decides what is shown and whether the statement continues.
#pragma once
#include <string_view>

namespace kv {

struct Runtime;

// Reports message `id` followed by `extra`. Returns only in error mode -1.
void FatalError(Runtime& rt, int id, std::string_view extra = {});
// Reports message `id` followed by `extra` as a warning. Returns unless the user
// cancels (fatal error 999) or the error mode makes warnings fatal.
void Warning(Runtime& rt, int id, std::string_view extra = {});
// The body of both dialogs: "Zeile" and the current line right-aligned in 6, then "!".
std::string ErrorBody(const Runtime& rt);

}  // namespace kv
