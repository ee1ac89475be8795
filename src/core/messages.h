// The numbered message table.
#pragma once
#include <string_view>

namespace kv {

// The text of a message; "UNERWARTETER FEHLER!" for a number without an entry.
std::string_view MessageText(int id);

}  // namespace kv
