#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "script/compiled_script_file.h"

// Turns a script source (".vss", UTF-8) into a compiled script.
//
// One statement per line; a line with an open parenthesis continues on the
// next. ';' or '//' starts a comment.
//
//   var NAME | var "NAME"         declares the next variable (63 at most); a
//                                 quoted name is stored but cannot be used
//   string "TEXT"                 adds a string-table entry as it stands; texts
//                                 in commands reuse the first equal entry
//   bank N [NAME] [(PARAMS)]      starts a section at the entry point N with
//                                 its own labels; NAME stands for N in
//                                 expressions; PARAMS also give the bank's
//                                 parameter record. A section ends at the next
//                                 bank or the end of the source and is closed
//                                 with `end` when it does not end with one.
//                                 Lines before the first bank are not closed:
//                                 they run on into it.
//   function N (PARAMS)           a parameter record on its own
//   function N raw P0..P7 / D0..D7  a record exactly as stored
//       PARAMS: up to 8 of VARIABLE [= DEFAULT]; VARIABLE is a name or a
//       number; the default is 0 unless given
//   block [NAME]                  starts the next read-mark block
//   NAME:                         a label of the section
//   goto NAME
//   if EXPR goto NAME
//   VAR = EXPR    VAR OP= EXPR    VAR++    VAR--     (OP: + - * / % | & ^ >> <<)
//   Command(ARGS)  VAR = Command(ARGS)  VAR OP= Command(ARGS)
//       a command by its name, with the arguments its signature lists
//       (script/command_signature.h): expressions or "text"; a call with
//       too few or too many is an error
//   end
//   op NAME [OPERAND]             one instruction as it stands; NAME is an
//                                 opcode name or number; CallCommand takes
//                                 COMMAND, COUNT with COMMAND a name or an id
//
// EXPR: 32-bit integers (decimal or 0x hex; `default` is 99999, `center`
// -999999), variables and bank names, ( ), unary - ~ !, and the binary
// * / % + - << >> < <= > >= == != & ^ | && || with C's precedence. && and ||
// evaluate both sides. Division by zero gives 0.
//
// What the assembler emits for the machine's resume rules: every command call
// stands first in a block of its own (a new block opens before it unless a
// `block` line directly precedes it), with its arguments computed after the
// block's start, and is followed by one Nop40, the instruction that a return
// or a load into that block steps over. A result is stored after that Nop40.
bool AssembleScript(std::string_view source, std::string_view sourceName, CompiledScriptFile& out,
                    std::vector<std::string>& errors);
