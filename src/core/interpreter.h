// The interpreter loop: start-up, the main loop over the line table, the end of the run.
#pragma once

namespace kv {

struct Runtime;

// Loads the program, runs it and performs the end-of-run steps. Returns the exit code.
int RunProgram(Runtime& rt);
// Resets the interpreter state for a run of the loaded program.
void ResetInterpreter(Runtime& rt);
// The main loop alone (the program must be loaded and the state reset).
void RunMainLoop(Runtime& rt);
// The end-of-run steps, performed once by RunProgram however the run ended.
void EndOfRun(Runtime& rt, int exitCode);
// Copies the current line's text after its token into the argument text.
void LoadLineText(Runtime& rt);
// Runs the current statement (token and argument text) through its handler.
void DispatchStatement(Runtime& rt);
// Executes the current line when its handler left it unhandled: a procedure call.
void CallProcedureLine(Runtime& rt);

}  // namespace kv
