// Every module's function table goes into the one function table here.
#include "lang/functions.h"

namespace kv {

// Each module's registration function is declared by hand in this list, so a new module needs a
// declaration here and a call in RegisterAllFunctions. With the declaration alone everything still
// compiles, but the module's codes get no handler from here and CallFunction takes an empty code
// for a user-defined function.
void RegisterAddressFunctions(FunctionTable& table);
void RegisterDimFunctions(FunctionTable& table);
void RegisterArithmeticFunctions(FunctionTable& table);
void RegisterStringFunctions(FunctionTable& table);
void RegisterMathFunctions(FunctionTable& table);
void RegisterQueryFunctions(FunctionTable& table);
void RegisterDateFunctions(FunctionTable& table);
void RegisterAreaFunctions(FunctionTable& table);
void RegisterTransferFunctions(FunctionTable& table);
void RegisterSlotFunctions(FunctionTable& table);
void RegisterPathFunctions(FunctionTable& table);
void RegisterDirectoryFunctions(FunctionTable& table);
void RegisterListFunctions(FunctionTable& table);
void RegisterTableSlotFunctions(FunctionTable& table);
void RegisterTableGoFunctions(FunctionTable& table);
void RegisterTableSearchFunctions(FunctionTable& table);
void RegisterFieldFunctions(FunctionTable& table);
void RegisterRecordFunctions(FunctionTable& table);
void RegisterIndexFunctions(FunctionTable& table);
void RegisterMemoFunctions(FunctionTable& table);
void RegisterOdbcFunctions(FunctionTable& table);
void RegisterProfileFunctions(FunctionTable& table);
void RegisterRadixFunctions(FunctionTable& table);
void RegisterProgramStartFunctions(FunctionTable& table);
void RegisterSystemFunctions(FunctionTable& table);
void RegisterDllFunctions(FunctionTable& table);
void RegisterSoundFunctions(FunctionTable& table);
void RegisterSerialFunctions(FunctionTable& table);

// The order of the calls matters only if two modules list the same code: FunctionTable::add stores
// by code, so the later handler replaces the earlier one without notice. Codes outside 0x2D to
// 0xFE are dropped by add, which keeps entries off the parameter-access codes $ % & and ! (0x21 to
// 0x26). The table has to be filled before a call is dispatched, since an empty entry reads as a
// user function whose code is followed by two line-index bytes.
void RegisterAllFunctions(FunctionTable& table) {
  RegisterAddressFunctions(table);
  RegisterDimFunctions(table);
  RegisterArithmeticFunctions(table);
  RegisterStringFunctions(table);
  RegisterMathFunctions(table);
  RegisterQueryFunctions(table);
  RegisterDateFunctions(table);
  RegisterAreaFunctions(table);
  RegisterTransferFunctions(table);
  RegisterSlotFunctions(table);
  RegisterPathFunctions(table);
  RegisterDirectoryFunctions(table);
  RegisterListFunctions(table);
  RegisterTableSlotFunctions(table);
  RegisterTableGoFunctions(table);
  RegisterTableSearchFunctions(table);
  RegisterFieldFunctions(table);
  RegisterRecordFunctions(table);
  RegisterIndexFunctions(table);
  RegisterMemoFunctions(table);
  RegisterOdbcFunctions(table);
  RegisterProfileFunctions(table);
  RegisterRadixFunctions(table);
  RegisterProgramStartFunctions(table);
  RegisterSystemFunctions(table);
  RegisterDllFunctions(table);
  RegisterSoundFunctions(table);
  RegisterSerialFunctions(table);
}

}  // namespace kv
