// Declaring variables.
#pragma once
#include "core/kstring.h"
#include "lang/variables.h"

namespace kv {

struct Runtime;

// Declares a new scalar under an upper-cased, checked name; it hides older entries of the
// name. Returns its cell, or no cell after the table-full error (217-220, 239).
VariableCell DeclareNewScalar(Runtime& rt, const KString& upperName);
// The same for a name already made and its kind.
VariableCell DeclareNewScalar(Runtime& rt, const VariableName& name, VarKind kind);
// The error of a full scalar table of `kind`.
void ScalarsFull(Runtime& rt, VarKind kind);

}  // namespace kv
