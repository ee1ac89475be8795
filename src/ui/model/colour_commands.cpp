// What the drawing statements share that needs no window: the true-colour switch, the
// colour parts of a colour number, and the size and colours of the last bitmap.
#include "core/commands.h"
#include "core/runtime.h"
#include "core/tokens.h"
#include "ui/model/value_handlers.h"

namespace kv {

namespace {

void TrueColorStatement(Runtime& rt) {
  rt.interp.handled = true;
  rt.drawing.trueColour = ReadInt(rt, ' ') != 0;
}

template <int32_t (*Part)(bool, int32_t)>
void ColourPartFunction(Runtime& rt) {
  const int32_t colour = IntegerArgument(rt, ')');
  ReturnInteger(rt, Part(rt.drawing.trueColour, colour));
}

void BitmapWidth(Runtime& rt) { ReturnInteger(rt, rt.bitmaps.lastWidth); }
void BitmapHeight(Runtime& rt) { ReturnInteger(rt, rt.bitmaps.lastHeight); }
void BitmapColours(Runtime& rt) { ReturnInteger(rt, rt.bitmaps.lastColours, Type::Long); }

const CommandEntry kColourCommands[] = {
    {static_cast<uint8_t>(Cmd::kTRUECOLOR), TrueColorStatement},
};

const FunctionEntry kColourFunctions[] = {
    {static_cast<uint8_t>(Fn::kGETRED), ColourPartFunction<RedOf>},
    {static_cast<uint8_t>(Fn::kGETGREEN), ColourPartFunction<GreenOf>},
    {static_cast<uint8_t>(Fn::kGETBLUE), ColourPartFunction<BlueOf>},
};

const SystemVariableEntry kBitmapSystemVariables[] = {
    {static_cast<uint8_t>(Sys::kBMPWIDTH), BitmapWidth},
    {static_cast<uint8_t>(Sys::kBMPHEIGHT), BitmapHeight},
    {static_cast<uint8_t>(Sys::kBMPCOLORS), BitmapColours},
};

}  // namespace

void RegisterColourCommands(CommandTable& table) { table.add(kColourCommands); }

void RegisterColourValues(ValueTables& tables) {
  tables.functions.add(kColourFunctions);
  tables.systemVariables.add(kBitmapSystemVariables);
}

}  // namespace kv
