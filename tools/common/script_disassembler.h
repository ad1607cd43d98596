#pragma once
#include <string>
#include <string_view>

#include "script/compiled_script_file.h"

// Writes a compiled script as script source that assembles back to the same
// bytes: the variables, the string table and the parameter records as
// declarations, then every instruction as an `op` line with its index, and
// with the text of text arguments as a comment.
std::string DisassembleScript(const CompiledScriptFile& script, std::string_view name);
