// Resource names given as texts: a text that converts completely to a number names the
// resource by that number.
#pragma once
#include <cstdint>
#include <string_view>

namespace kv {

// The resource number the text stands for, or -1 when it is a name (a number outside
// 0..65535 cannot be a resource number and stays a name).
int32_t ResourceNumber(std::string_view name);

}  // namespace kv
