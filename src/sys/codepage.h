// The system's conversion of texts between the ANSI and the OEM code page. The native
// build carries the tables the Windows runtime gets under German settings.
#pragma once
#include "core/kstring.h"

namespace kv::sys {

KString AnsiToOemText(const KString& s);
KString OemToAnsiText(const KString& s);

}  // namespace kv::sys
