#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Tokens of a script source (see script_assembler.h for the language).
enum class ScriptTokenKind { Name, Number, Text, Punct, EndOfLine, EndOfFile };

struct ScriptToken {
    ScriptTokenKind kind;
    std::string text;    // Name and Punct: as written; Text: the stored bytes
    int64_t number = 0;  // Number: 0 to 0xFFFFFFFF
    int line = 0;
};

// Splits a source into tokens. Lines end statements except inside
// parentheses. Errors are "name:line: message" and stop nothing: the bad
// character is passed over.
std::vector<ScriptToken> LexScriptSource(std::string_view source, std::string_view sourceName,
                                         std::vector<std::string>& errors);

// The words of the language that cannot name a variable or a label.
bool IsScriptKeyword(std::string_view word);
