#include "sys/codepage.h"

namespace kv::sys {

KString AnsiToOemText(const KString& s) { return s; }
KString OemToAnsiText(const KString& s) { return s; }

}  // namespace kv::sys
