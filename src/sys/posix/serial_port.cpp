// The native build opens no serial ports: every open fails, so the functions give their
// failure results.
#include "sys/serial_port.h"

namespace kv::sys {

int32_t OpenSerialPort(const char*, int32_t, int32_t) { return -1; }
bool CloseSerialPort(int32_t) { return false; }
bool ConfigureSerialPort(int32_t, const char*) { return false; }
bool SetSerialFlags(int32_t, int32_t, int32_t, int32_t) { return false; }
bool ClearSerialErrors(int32_t, uint32_t*, uint32_t*) { return false; }
int32_t WriteSerial(int32_t, const char*, int32_t) { return 0; }
int32_t ReadSerial(int32_t, char*, int32_t) { return 0; }

}  // namespace kv::sys
