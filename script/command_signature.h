#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What each script command takes and does for the script's author: its
// arguments in call order, what the script waits for after it and what it
// returns. The assembler checks calls against it and the author's guide
// prints it, so both say the same as the table.
//
// `arguments` lists the parameters separated by ", ". A parameter in double
// quotes is a text; any other is a number, with its unit in parentheses.
// "×N" after a parameter stands for N of them. A "[" before a parameter
// makes it and every one after it optional: a call may stop before it, and
// what it leaves out arrives as 0.
struct CommandSignature {
    std::string_view arguments;
    std::string_view waits;   // empty: the script goes on at once
    std::string_view result;  // empty: register A receives 0
};

// The signature of a command id; an empty one for ids outside 0 to 414.
const CommandSignature& ScriptCommandSignature(int32_t id);

struct CommandParameter {
    std::string name;
    bool text = false;
};

// The parameters of a command, repeats spelled out, and how many of them a
// call must give at least.
struct CommandParameters {
    std::vector<CommandParameter> list;
    size_t required = 0;
};
CommandParameters ScriptCommandParameters(int32_t id);
