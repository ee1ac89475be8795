/*
 * Drives serial ports through the system's file and communication calls. The port number is the
 * handle value itself, so there is no table of open ports. Settings are changed by reading the
 * port's control block, altering it and writing it back, which preserves whatever the caller did
 * not name. Reads and writes are synchronous, and how long they block depends on the port's
 * time-outs.
 */
#include <windows.h>

#include <cstddef>
#include <cstring>

#include "sys/serial_port.h"

namespace kv::sys {

namespace {

// Widens the number to pointer size with its sign. Windows handles have only 32 significant bits,
// so the narrowing in OpenSerialPort() loses nothing in a 64-bit build.
HANDLE Port(int32_t port) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(port)); }

// The 32-bit word of the control block's bit fields (binary mode, parity check, flow
// control, ...), which follows the baud rate.
constexpr size_t kFlagWordOffset = offsetof(DCB, BaudRate) + sizeof(DWORD);

}  // namespace

int32_t OpenSerialPort(const char* name, int32_t inputQueue, int32_t outputQueue) {
  // The system requires share mode 0 and OPEN_EXISTING for communication devices.
  HANDLE h = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const int32_t port = h == INVALID_HANDLE_VALUE ? -1 : static_cast<int32_t>(reinterpret_cast<intptr_t>(h));
  // The queue sizes are only a recommendation to the driver; the port stays open even when this
  // call fails.
  if (port > 0) SetupComm(h, static_cast<DWORD>(inputQueue), static_cast<DWORD>(outputQueue));
  return port;
}

bool CloseSerialPort(int32_t port) { return CloseHandle(Port(port)) != 0; }

bool ConfigureSerialPort(int32_t port, const char* mode) {
  DCB dcb{};
  // The structure's length must be filled in before the system is asked for the settings.
  dcb.DCBlength = sizeof dcb;
  COMMTIMEOUTS timeouts{};
  if (!GetCommState(Port(port), &dcb)) return false;
  GetCommTimeouts(Port(port), &timeouts);
  // The mode text may carry time-out settings, which land in `timeouts`; that structure is not
  // written back to the port.
  return BuildCommDCBAndTimeoutsA(mode, &dcb, &timeouts) && SetCommState(Port(port), &dcb);
}

bool SetSerialFlags(int32_t port, int32_t flags, int32_t xonLimit, int32_t xoffLimit) {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(Port(port), &dcb)) return false;
  if (flags != -1) {
    const uint32_t word = static_cast<uint32_t>(flags);
    // The bit fields have no common member, so their word is overwritten as a whole, at offset 8
    // behind two 4-byte fields. Callers must therefore pass all the flags they want, not just the
    // changed ones.
    std::memcpy(reinterpret_cast<char*>(&dcb) + kFlagWordOffset, &word, sizeof word);
  }
  if (xonLimit != -1) dcb.XonLim = static_cast<WORD>(xonLimit);
  if (xoffLimit != -1) dcb.XoffLim = static_cast<WORD>(xoffLimit);
  return SetCommState(Port(port), &dcb) != 0;
}

bool ClearSerialErrors(int32_t port, uint32_t* errors, uint32_t* waiting) {
  DWORD flags = 0;
  COMSTAT status{};
  // Clearing the error also lets the port transfer data again after a communication error has
  // stopped it.
  if (!ClearCommError(Port(port), &flags, &status)) return false;
  *errors = flags;
  *waiting = status.cbInQue;
  return true;
}

int32_t WriteSerial(int32_t port, const char* data, int32_t size) {
  DWORD written = 0;
  // The size is checked before the cast, which would turn -1 into 4,294,967,295.
  if (size <= 0 || !WriteFile(Port(port), data, static_cast<DWORD>(size), &written, nullptr)) return 0;
  return static_cast<int32_t>(written);
}

int32_t ReadSerial(int32_t port, char* into, int32_t size) {
  DWORD got = 0;
  // May wait for data, depending on the time-outs; asking for no more than the count from
  // ClearSerialErrors() avoids that.
  if (size <= 0 || !ReadFile(Port(port), into, static_cast<DWORD>(size), &got, nullptr)) return 0;
  return static_cast<int32_t>(got);
}

}  // namespace kv::sys
