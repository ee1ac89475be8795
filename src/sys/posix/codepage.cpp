#include "sys/codepage.h"

namespace kv::sys {

KString AnsiToOem(const KString& s) { return s; }
KString OemToAnsi(const KString& s) { return s; }

}  // namespace kv::sys
