// The host seam of kelvcon, the runtime without a window: the console writes to
// standard output, INPUT reads standard input, message boxes go to standard error.
#pragma once

namespace kv::console {

struct HostOptions {
  bool cancelWarnings = false;  // a warning's box is answered with Cancel instead of OK
};

// How the host answers; set once before the run.
void ConfigureHost(const HostOptions& options);

}  // namespace kv::console
