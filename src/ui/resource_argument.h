// A resource named by a text as the resource functions of the system take it: a text
// that converts completely to a number is that resource number, any other the name.
#pragma once
#include "core/kstring.h"
#include "ui/model/resource_name.h"
#include "ui/win32_ui.h"

namespace kv {

// Valid while the text lives.
inline LPCSTR ResourceArgument(const KString& name) {
  const int32_t number = ResourceNumber(name.view());
  return number >= 0 ? MAKEINTRESOURCEA(number) : name.c_str();
}

}  // namespace kv
