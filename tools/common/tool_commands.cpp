/*
 * Gives command-line tools a shared entry point and file helpers that report their own errors.
 * RunToolCommands answers help requests first, then hands the words after the command name to the
 * first entry that matches and returns its exit code. The file helpers print the reason themselves
 * and return false, so a caller only has to choose its exit code.
 */
#include "tools/common/tool_commands.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

int RunToolCommands(const char* program, const char* usage, int argc, char** argv,
                    std::span<const ToolCommand> commands) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    // A bare help counts only as the first word, so a later argument may be called help.
    const bool help = args[0] == "help" ||
                      std::any_of(args.begin(), args.end(),
                                  [](const std::string& a) { return a == "--help" || a == "-h"; });
    if (help) {
        std::fputs(usage, stdout);
        return 0;
    }
    const std::string command = args[0];
    args.erase(args.begin());
    for (const ToolCommand& c : commands) {
        if (command == c.name) return c.run(args);
    }
    return ToolFailure(program, "unknown command '" + command + "'\n" + usage);
}

int ToolFailure(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
    return 1;
}

bool ReadToolFile(const char* program, const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (in) out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in && !in.bad()) return true;
    std::fprintf(stderr, "%s: cannot read %s\n", program, path.c_str());
    return false;
}

bool WriteToolFile(const char* program, const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Closing flushes the buffer, so a write that fails only then still shows in the test
        // below.
        out.close();
    }
    if (out) return true;
    std::fprintf(stderr, "%s: cannot write %s\n", program, path.c_str());
    return false;
}

std::string WithExtension(const std::string& path, const char* extension) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: with "fil", a.b/c becomes a.b/c.fil.
    const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasDot ? path.substr(0, dot) : path) + "." + extension;
}
