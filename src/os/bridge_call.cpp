// The call of a 16-bit DLL function through the bridge program: the body "*" DLL name ","
// function name "," parameter description "," result type. The parameters go into an
// exchange file in the current directory, the bridge program KELV16.EXE performs the call
// and completes the file, and the runtime reads the areas and the result back.
//
// The runtime watches the bridge: when it cannot be started, or ends (or 60 seconds pass)
// without having completed the exchange, the exchange file is deleted and fatal error 304
// follows, so that a missing or failing bridge never leaves the runtime waiting.
#include "core/errors.h"
#include "core/host.h"
#include "core/runtime.h"
#include "lang/function_results.h"
#include "os/bridge_exchange.h"
#include "sys/clock.h"
#include "sys/file_system.h"
#include "sys/process.h"
#include "sys/random_file.h"

namespace kv {

namespace {

constexpr int kMsgCountDiffers = 245;
constexpr int kMsgInvalidType = 246;
constexpr int kMsgNoBridge = 304;
constexpr int kShowNormal = 1;
constexpr uint32_t kBridgeTimeoutMs = 60000;
constexpr uint32_t kPollMs = 10;
constexpr int kNameAttempts = 16;

// The exchange file of one call: created under a name no earlier call of the run used,
// and deleted however the call ends.
class ExchangeFile {
 public:
  explicit ExchangeFile(uint32_t& lastNumber) {
    // The number comes from the tick count and is strictly greater than the previous one;
    // a number whose exchange or completion file another run left behind is skipped (a
    // stale completion file would announce the new call as completed at once).
    uint32_t number = sys::TickCount();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      if (number <= lastNumber) number = lastNumber + 1;
      lastNumber = number;
      name_ = ExchangeFileName(number);
      if (sys::FileExists(CompletionFileName(name_).str())) continue;
      if (file.open(name_.str(), sys::OpenMode::CreateNew)) return;
    }
    name_.clear();
  }
  ~ExchangeFile() { remove(); }
  ExchangeFile(const ExchangeFile&) = delete;
  ExchangeFile& operator=(const ExchangeFile&) = delete;

  bool created() const { return !name_.empty(); }
  const KString& name() const { return name_; }
  bool reopen() { return file.open(name_.str(), sys::OpenMode::Existing); }
  void remove() {
    file.close();
    if (!name_.empty()) sys::RemoveFile(name_.str());
    name_.clear();
  }

  sys::RandomFile file;

 private:
  KString name_;
};

// The area whose block starts at the address, among the declared area variables.
void FindArea(Runtime& rt, ExchangeParameter& p) {
  NamedTable<AreaVariable>& areas = rt.variables.areas;
  for (int i = areas.count(); i >= 1; --i) {
    const AreaVariable& area = areas.value(i);
    if (area.block && AddressOf(area.block) == static_cast<uint32_t>(p.value)) {
      p.block = area.block;
      p.size = static_cast<uint32_t>(area.highest) + 1;
      return;
    }
  }
}

// The exchange file's full path in its short (8.3) form.
KString ShortExchangePath(const KString& name) {
  KString full, shortForm;
  if (!sys::FullPath(name.c_str(), full)) return name;
  return sys::ShortPath(full.c_str(), shortForm) ? shortForm : full;
}

// Keeps the windows alive until `done` holds; false when the bridge ended, or the time ran
// out, without it.
template <typename Condition>
bool WhileBridgeRuns(Runtime& rt, sys::ChildProcess& bridge, Condition done) {
  const uint32_t start = sys::TickCount();
  for (;;) {
    if (done()) return true;
    if (bridge.waitForEnd(kPollMs)) return done();
    if (sys::TickCount() - start >= kBridgeTimeoutMs) return false;
    HostProcessPendingMessages(rt);
  }
}

bool AwaitCompletion(Runtime& rt, sys::ChildProcess& bridge, const KString& completion) {
  return WhileBridgeRuns(rt, bridge, [&] { return sys::FileExists(completion.str()); });
}

// The bridge may create the completion file and close it only a moment later; while it
// is open the file cannot be deleted, or its name stays until it is closed. So the
// runtime deletes it again until the name is gone, the bridge has ended (one last try)
// or the time runs out.
void RemoveCompletion(Runtime& rt, sys::ChildProcess& bridge, const KString& completion) {
  WhileBridgeRuns(rt, bridge, [&] {
    sys::RemoveFile(completion.str());
    return !sys::FileExists(completion.str());
  });
}

void Fail(Runtime& rt, int message) {
  FatalError(rt, message);
  ReturnInteger(rt, 0);
}

}  // namespace

void CallBridgeFunction(Runtime& rt, int count) {
  const KString dll = TextArgument(rt, ',', kString);
  const KString function = TextArgument(rt, ',', kString);
  const KString description = TextArgument(rt, ',', kString);
  if (description.size() != count) return Fail(rt, kMsgCountDiffers);
  if (!ValidParameterDescription(description.view())) return Fail(rt, kMsgInvalidType);

  ExchangeParameter parameters[kParameterSlots];
  for (int i = 0; i < count; ++i) {
    parameters[i].kind = description[i];
    parameters[i].value = rt.parameters.slots[static_cast<size_t>(i) + 1].integer;
    if (parameters[i].kind == '#') FindArea(rt, parameters[i]);
  }
  // An exchange file that cannot be written makes no call; its result is 0.
  ExchangeFile exchange(rt.external.lastExchange);
  uint64_t resultPosition = 0;
  const bool written = exchange.created() && WriteExchangeRecords(exchange.file, parameters, count, &resultPosition);
  exchange.file.close();
  const KString resultType = TextArgument(rt, ' ', kString);
  if (!written) return ReturnInteger(rt, 0);

  const KString completion = CompletionFileName(exchange.name());
  const KString commandLine = BridgeCommandLine(dll.view(), function.view(), description.view(), resultType.view(),
                                                ShortExchangePath(exchange.name()).view());
  sys::ChildProcess bridge;
  if (!bridge.start(commandLine.c_str(), kShowNormal) || !AwaitCompletion(rt, bridge, completion)) {
    exchange.remove();
    sys::RemoveFile(completion.str());
    return Fail(rt, kMsgNoBridge);
  }
  RemoveCompletion(rt, bridge, completion);
  int32_t value = 0;
  const bool read = exchange.reopen() && ReadExchangeResults(exchange.file, parameters, count, resultPosition, &value);
  exchange.remove();
  const bool integerResult = resultType.view() == "%" || resultType.view() == "&";
  ReturnInteger(rt, read && integerResult ? value : 0);
}

}  // namespace kv
