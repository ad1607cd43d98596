#pragma once
#include <string>

// The script command reference of docs/AUTHORING.md, made from the command
// signatures: one table per family of commands, a row per id with its name
// and arguments, what the script waits for and what it returns.
std::string CommandReferenceMarkdown();

// The lines that enclose the reference in the guide.
inline constexpr const char* kCommandReferenceBegin =
    "<!-- The command reference: made by `vemra-script reference` from script/command_signature.cpp; do not edit "
    "by hand. -->";
inline constexpr const char* kCommandReferenceEnd = "<!-- The end of the command reference. -->";

// `document` with the text between the two lines replaced by the reference;
// false when the lines are not both there, in order.
bool ReplaceCommandReference(std::string& document);
