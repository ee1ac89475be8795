// Appending to the process-wide list buffer.
#pragma once
#include <string_view>

namespace kv {

struct Runtime;

// Appends a text (cut at 255 characters); false, appending nothing, when the list is full.
bool ListAppend(Runtime& rt, std::string_view text);

}  // namespace kv
