#include "tools/common/tool_commands.h"

#include <algorithm>
#include <cstdio>

int RunToolCommands(const char* program, const char* usage, int argc, char** argv,
                    std::span<const ToolCommand> commands) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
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
