// The system's conversion of texts between the ANSI and the OEM code page. The native
// build has a single code page and leaves texts as they are.
#pragma once
#include "core/kstring.h"

namespace kv::sys {

KString AnsiToOemText(const KString& s);
KString OemToAnsiText(const KString& s);

}  // namespace kv::sys
