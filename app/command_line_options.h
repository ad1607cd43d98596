#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The program's own options, taken off the command line before the game's
// folder is chosen and the engine sees the rest ("-b", "-c", "-i").
struct CommandLineOptions {
    enum class Action {
        Play,
        Help,     // --help, -h: the usage on standard output, exit 0
        Version,  // --version
        Mistake,  // the usage and `mistake` on standard error, exit 2
    };

    Action action = Action::Play;
    std::string mistake;

    // --headless-seconds=N: a timed play nobody watches.
    std::optional<uint32_t> headlessSeconds;
    // --frames=N: a deterministic run of N logic frames; --seed=S, --capture=
    // DIR, --capture-at=F1,F2,... (sorted, each once; empty: the last frame)
    // and --input=FILE belong to it. The folder and the file are as given,
    // relative to the folder the program was started in.
    std::optional<uint32_t> frames;
    uint32_t seed = 1;
    std::string captureFolder;
    std::vector<uint32_t> captureAt;
    std::string inputFile;

    // The arguments left for the game, the program name first: "--game=DIR"
    // and everything that does not start with "--".
    std::vector<const char*> rest;
};

// Options are recognised anywhere on the line; a later one overrides an
// earlier one of the same name.
CommandLineOptions ParseCommandLine(int argc, const char* const* argv);

// The text --help prints.
std::string UsageText();
std::string VersionText();

// The exit codes of the command line itself.
constexpr int kExitCommandLineMistake = 2;
