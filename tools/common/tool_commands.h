#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <vector>

// The frame of a vemra-* program made of sub-commands: "PROGRAM COMMAND
// ARGS...". --help, -h or help anywhere prints the usage and succeeds; no
// arguments print it to the error stream and exit with 2; an unknown
// command fails with 1.
struct ToolCommand {
    const char* name;
    int (*run)(const std::vector<std::string>& args);
};

int RunToolCommands(const char* program, const char* usage, int argc, char** argv,
                    std::span<const ToolCommand> commands);

// "PROGRAM: message" on the error stream; 1, the exit code of a failure.
int ToolFailure(const char* program, const std::string& message);

// A whole file, read or written in binary; both report a failure on the
// error stream as "PROGRAM: cannot read PATH".
bool ReadToolFile(const char* program, const std::string& path, std::string& out);
bool WriteToolFile(const char* program, const std::string& path, const void* data, size_t size);

// A host path with its extension (after the last dot of the file name)
// replaced, or appended when it has none.
std::string WithExtension(const std::string& path, const char* extension);
