// Serial communication ports, identified by the handle the open call returns (greater
// than 0). Every call fails for a handle that is not an open port.
#pragma once
#include <cstdint>

namespace kv::sys {

// Opens the device (read and write, no sharing, existing only) and sets its driver
// queues; -1 when it cannot be opened.
int32_t OpenSerialPort(const char* name, int32_t inputQueue, int32_t outputQueue);
bool CloseSerialPort(int32_t port);
// Applies a mode text in the system's device-control syntax ("baud=9600 parity=N data=8
// stop=1") to the port's current settings; the time-outs stay as they are.
bool ConfigureSerialPort(int32_t port, const char* mode);
// Rewrites the flag word and the XON and XOFF limits of the port's settings; a value of
// -1 keeps the setting.
bool SetSerialFlags(int32_t port, int32_t flags, int32_t xonLimit, int32_t xoffLimit);
// Reads and clears the port's error flags; also the number of bytes waiting to be read.
bool ClearSerialErrors(int32_t port, uint32_t* errors, uint32_t* waiting);
// Bytes written, 0 on failure.
int32_t WriteSerial(int32_t port, const char* data, int32_t size);
// Reads up to SIZE bytes that are waiting; the number read, 0 on failure.
int32_t ReadSerial(int32_t port, char* into, int32_t size);

}  // namespace kv::sys
