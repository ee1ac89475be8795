// Every module's function table goes into the one function table here.
#include "lang/functions.h"

namespace kv {

void RegisterAddressFunctions(FunctionTable& table);
void RegisterDimFunctions(FunctionTable& table);

void RegisterAllFunctions(FunctionTable& table) {
  RegisterAddressFunctions(table);
  RegisterDimFunctions(table);
}

}  // namespace kv
