// kvcwrite: readable source text → program file.
//
//   kvcwrite [--format plain|5|6|D] [--key HEX22] [--xor HH] [--header HEX64]
//            [--append RUNTIME.EXE] -o OUT SOURCE
//
// Source form (tools/README.md has the full description):
//   - UTF-8 text, stored as Windows-1252. One source line = one program line, so "Zeile n"
//     is source line n; only "# note" lines and [bytes] lines make no program line.
//     Blanks around a line are not stored. Keywords and names are case-insensitive.
//   - Statements: KEYWORD operands (every command of core/tokens.def; WEND = ENDWHILE);
//     'comment or REM comment (0x27); an empty line (0xFE); name: (label, 0xFE + "name:");
//     NOP text (0xFE + text); @NAME(...) (expression statement 0x40);
//     IF/IFNOT cond (0x85/0x87); IF/IFNOT cond : statement (0x81/0x82, the statement
//     stored as token + operands); PROC name (0x8F); name operands or CALL name operands
//     (0xFF + the PROC line, 16-bit LE); DEF name(count)body (0x83 + four blanks +
//     "count)body"). PROCs and DEFs may follow their calls.
//   - Operands: @NAME( → "@" + code, no "("; @name( of a DEF → "@", 0x60, line (16-bit LE);
//     @$( @%( @&( @!( → parameter slot; %NAME etc. → prefix as written + code;
//     MOD AND OR (whole words) → 0x15 'M' / 'A' / 'O'; string literals as written.
//   - Operator mark: set when the stored line holds an infix operator outside strings
//     (not a "-" starting a number, an exponent's sign, LET's "=", a DLL body's "!"/"*");
//     [mark] / [nomark] before a statement force it.
//   - \xHH writes any byte anywhere (a "\\" pair stays two bytes and holds no escape);
//     [raw] text writes one record of exactly those bytes (0-255, valid or not);
//     [bytes] text writes bytes into the file outside any record (data after END,
//     damaged files); "# kvcwrite OPTIONS" gives format options the command line lacks.
// Errors (unknown keyword or function, a stored line over 254 bytes, ...) are reported as
// SOURCE:LINE: error: message, with exit code 1 and no output file.
#include <iostream>

#include "kvc/cli.h"

int main(int argc, char** argv) {
  return kv::tools::RunKvcwrite(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
