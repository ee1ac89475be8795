// BEEP, SOUND, PLAYSOUND, @MCISEND$ and %MCIERROR. None reports a failure of the system
// call; @MCISEND$ gives the system's error text and keeps its code for %MCIERROR.
#include <cmath>

#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "lang/evaluator.h"
#include "lang/function_results.h"
#include "lang/functions.h"
#include "lang/system_variables.h"
#include "os/sound_output.h"
#include "sys/sound.h"

namespace kv {

namespace {

constexpr double kToneMillisecondsPerUnit = 0.3799969600243198;
constexpr uint32_t kWaveFlags = 0x1B;  // asynchronous, no default sound, loop, do not stop

void BeepStatement(Runtime& rt) {
  rt.interp.handled = true;
  DefaultBeep();
}

// SOUND frequency, length: a tone of length x 0.38 ms (truncated).
void SoundStatement(Runtime& rt) {
  rt.interp.handled = true;
  const int32_t frequency = ReadInt(rt, ',');
  const double ms = std::trunc(ReadFloat(rt, ' ') * kToneMillisecondsPerUnit);
  PlayTone(frequency < 0 ? 0 : static_cast<uint32_t>(frequency),
           !(ms > 0) ? 0 : ms > 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(ms));
}

// PLAYSOUND file, flags. An empty name stops the sound that is playing.
void PlaySoundStatement(Runtime& rt) {
  rt.interp.handled = true;
  const KString file = ReadText(rt, ',', kRawString);
  const uint32_t flags = static_cast<uint32_t>(ReadInt(rt, ' ')) & kWaveFlags;
  sys::PlayWaveFile(file.empty() ? nullptr : file.c_str(), flags);
}

void MciSendFunction(Runtime& rt) {
  const KString command = ReadText(rt, ')', kRawString);
  KString answer;
  rt.sound.mciError = static_cast<int32_t>(sys::SendMciCommand(command.c_str(), answer));
  ReturnText(rt, answer.view());
}

void MciErrorVariable(Runtime& rt) { rt.result.integer = rt.result.integer2 = rt.sound.mciError; }

const CommandEntry kSoundCommands[] = {
    {Code(Cmd::kBEEP), BeepStatement},
    {Code(Cmd::kSOUND), SoundStatement},
    {Code(Cmd::kPLAYSOUND), PlaySoundStatement},
};

const FunctionEntry kSoundFunctions[] = {
    {Code(Fn::kMCISEND_S), MciSendFunction},
};

const SystemVariableEntry kSoundSystemVariables[] = {
    {Code(Sys::kMCIERROR), MciErrorVariable},
};

}  // namespace

void RegisterSoundCommands(CommandTable& table) { table.add(kSoundCommands); }
void RegisterSoundFunctions(FunctionTable& table) { table.add(kSoundFunctions); }
void RegisterSoundSystemVariables(SystemVariableTable& table) { table.add(kSoundSystemVariables); }

}  // namespace kv
