// The serial port functions: @COMOPEN, @COMSETUP, @COMFLAGS, @COMERROR, @COMWRITE,
// @COMREAD$ and @COMCLOSE. None raises an error: failures give -1, 0 or the empty text.
// They act only on handles that @COMOPEN returned and @COMCLOSE has not closed, so a
// wrong number never reaches a file or window of the program; @COMERROR gives -1 for one.
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/function_results.h"
#include "lang/functions.h"
#include "sys/serial_port.h"

namespace kv {

namespace {

bool IsOpen(const SerialPorts& ports, int32_t handle) {
  if (handle <= 0) return false;
  for (int32_t h : ports.open)
    if (h == handle) return true;
  return false;
}

// Remembers an opened port; false when the table is full.
bool Remember(SerialPorts& ports, int32_t handle) {
  for (int32_t& h : ports.open)
    if (h == 0) {
      h = handle;
      return true;
    }
  return false;
}

void Forget(SerialPorts& ports, int32_t handle) {
  for (int32_t& h : ports.open)
    if (h == handle) h = 0;
}

int32_t Outcome(bool ok) { return ok ? 1 : -1; }

// The bytes waiting on an open port, 0 when it is none or the query fails.
uint32_t Waiting(const SerialPorts& ports, int32_t handle) {
  uint32_t errors = 0, waiting = 0;
  if (!IsOpen(ports, handle) || !sys::ClearSerialErrors(handle, &errors, &waiting)) return 0;
  return waiting;
}

// @COMOPEN(name, input queue, output queue): the handle, -1 when the port cannot be opened
// (or more than the table's ports are open at once). Type tag 3.
void ComOpenFunction(Runtime& rt) {
  const KString name = TextArgument(rt, ',', kString);
  const int32_t inputQueue = IntegerArgument(rt, ',');
  const int32_t outputQueue = IntegerArgument(rt, ')');
  SerialPorts& ports = rt.serial;
  int32_t handle = sys::OpenSerialPort(name.c_str(), inputQueue, outputQueue);
  if (handle > 0 && !Remember(ports, handle)) {
    sys::CloseSerialPort(handle);
    handle = -1;
  }
  ports.last = handle > 0 ? handle : -1;
  ReturnInteger(rt, ports.last, Type::Long);
}

// @COMSETUP(mode): applies the mode text to the port opened last.
void ComSetupFunction(Runtime& rt) {
  const KString mode = TextArgument(rt, ')', kString);
  const int32_t port = rt.serial.last;
  ReturnInteger(rt, Outcome(IsOpen(rt.serial, port) && sys::ConfigureSerialPort(port, mode.c_str())));
}

// @COMFLAGS(handle, a, b, c, flags, xon limit, xoff limit): a, b and c are not used.
void ComFlagsFunction(Runtime& rt) {
  const int32_t port = IntegerArgument(rt, ',');
  for (int unused = 0; unused < 3; ++unused) IntegerArgument(rt, ',');
  const int32_t flags = IntegerArgument(rt, ',');
  const int32_t xon = IntegerArgument(rt, ',');
  const int32_t xoff = IntegerArgument(rt, ')');
  ReturnInteger(rt, Outcome(IsOpen(rt.serial, port) && sys::SetSerialFlags(port, flags, xon, xoff)));
}

// @COMERROR(handle): the port's error flags, cleared by the call.
void ComErrorFunction(Runtime& rt) {
  const int32_t port = IntegerArgument(rt, ')');
  uint32_t errors = 0, waiting = 0;
  const bool ok = IsOpen(rt.serial, port) && sys::ClearSerialErrors(port, &errors, &waiting);
  ReturnInteger(rt, ok ? static_cast<int32_t>(errors) : -1);
}

// @COMWRITE(handle, text): the number of bytes written.
void ComWriteFunction(Runtime& rt) {
  const int32_t port = IntegerArgument(rt, ',');
  const KString text = TextArgument(rt, ')', kString);
  ReturnInteger(rt, IsOpen(rt.serial, port) ? sys::WriteSerial(port, text.data(), text.size()) : 0);
}

// @COMREAD$(handle, n): at most n bytes, no more than wait on the port opened last nor on
// the port read, so the read never blocks. Reading ends after a byte 0 (not part of the
// result), which leaves the bytes after it waiting.
void ComReadFunction(Runtime& rt) {
  const int32_t port = IntegerArgument(rt, ',');
  const int32_t n = IntegerArgument(rt, ')');
  const SerialPorts& ports = rt.serial;
  uint32_t count = Waiting(ports, ports.last);
  if (n < static_cast<int64_t>(count)) count = n < 0 ? 0 : static_cast<uint32_t>(n);
  if (count > 0 && port != ports.last) {
    const uint32_t here = Waiting(ports, port);
    if (here < count) count = here;
  }
  if (count > static_cast<uint32_t>(KString::kMax)) count = KString::kMax;
  KString text;
  char byte = 0;
  for (uint32_t i = 0; i < count && sys::ReadSerial(port, &byte, 1) == 1 && byte != 0; ++i) text.append(byte);
  ReturnText(rt, text.view());
}

// @COMCLOSE(handle): 1 when it was closed.
void ComCloseFunction(Runtime& rt) {
  const int32_t port = IntegerArgument(rt, ')');
  const bool open = IsOpen(rt.serial, port);
  if (open) Forget(rt.serial, port);
  ReturnInteger(rt, Outcome(open && sys::CloseSerialPort(port)));
}

const FunctionEntry kSerialFunctions[] = {
    {Code(Fn::kCOMOPEN), ComOpenFunction},   {Code(Fn::kCOMSETUP), ComSetupFunction},
    {Code(Fn::kCOMFLAGS), ComFlagsFunction}, {Code(Fn::kCOMERROR), ComErrorFunction},
    {Code(Fn::kCOMWRITE), ComWriteFunction}, {Code(Fn::kCOMREAD_S), ComReadFunction},
    {Code(Fn::kCOMCLOSE), ComCloseFunction},
};

}  // namespace

void RegisterSerialFunctions(FunctionTable& table) { table.add(kSerialFunctions); }

}  // namespace kv
