/*
 * Checks the command line at two levels. The built program is run through the shell and judged by
 * its exit code and its two output streams; the parser is then called directly and judged by the
 * fields it fills. The process tests share one helper, which passes results back through files in
 * a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line_options.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Keeps the shell from splitting or expanding the text. The text must hold no single quote, which
// would end the quoting early.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The -1 stays when code.txt cannot be opened, and matches no exit code the tests expect.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// The real program with these arguments, in a folder without a game: none
// of these lines may get as far as starting one.
Outcome RunProgram(const std::vector<std::string>& args, const ScopedTempFolder& work) {
    // The change of folder makes relative names such as input.txt, and the three result files,
    // resolve inside the work folder.
    std::string command = "cd " + Quoted(work.Path().string()) + " && " +
                          Quoted((fs::path(VEMRA_BINARY_DIR) / "vemra").string()) + " --game=.";
    for (const std::string& a : args) command += " " + Quoted(a);
    // The echo runs whatever the program returned, so the shell itself ends with 0 and the
    // program's own status is found only in code.txt. Each run overwrites the three files, which
    // lets one folder serve a whole table of cases.
    command += " > out.txt 2> err.txt; echo $? > code.txt";
    EXPECT_EQ(std::system(command.c_str()), 0);
    Outcome o;
    std::ifstream(work.Path() / "code.txt") >> o.exitCode;
    o.out = ReadAll(work.Path() / "out.txt");
    o.err = ReadAll(work.Path() / "err.txt");
    return o;
}

TEST(ProgramCommandLine, HelpVersionAndMistakesEndBeforeAnyGameWithTheirExitCodes) {
    enum Stream { Out, Err };
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        Stream stream;  // where the text goes; the other stays empty
        std::vector<std::string> says;
    };
    // Help wins over an unknown option before it, so --bogus --help ends with 0, while --bogus
    // alone ends with 2. The --help-me row holds the match to the whole word. Some rows pin rules
    // between options: with --frames=5, a capture list of 2,6 is refused for its 6.
    const Case cases[] = {
        {{"--help"}, 0, Out, {"Usage: vemra", "--game=DIR", "--headless-seconds=N", "--frames=N", "--seed=S",
                              "--capture=DIR", "--capture-at=F1,F2,...", "--input=FILE", "-b ", "-c ", "-i ",
                              "VEMRA_DOCUMENTS_DIR", "F click X Y", "F text STRING", "KeypadEnter"}},
        {{"-h"}, 0, Out, {"Usage: vemra"}},
        {{"-c", "--help"}, 0, Out, {"Usage: vemra"}},
        {{"--bogus", "--help"}, 0, Out, {"Usage: vemra"}},
        {{"--version"}, 0, Out, {"vemra 0."}},
        {{"--bogus"}, 2, Err, {"vemra: unknown option '--bogus'", "Usage: vemra"}},
        {{"--"}, 2, Err, {"unknown option '--'"}},
        {{"--help-me"}, 2, Err, {"unknown option '--help-me'"}},
        {{"--frames=0"}, 2, Err, {"--frames=N takes a number from 1 to 999999", "Usage: vemra"}},
        {{"--frames"}, 2, Err, {"--frames=N takes"}},
        {{"--headless-seconds=x"}, 2, Err, {"--headless-seconds=N takes a number from 0 to 86400"}},
        {{"--headless-seconds=1", "--frames=5"}, 2, Err, {"do not go together"}},
        {{"--capture=shots"}, 2, Err, {"--capture belongs to --frames"}},
        {{"--frames=5", "--capture-at=3"}, 2, Err, {"--capture-at needs --capture"}},
        {{"--frames=5", "--capture=c", "--capture-at=2,6"}, 2, Err, {"frame 6 comes after the last frame, 5"}},
        {{"--frames=5", "--input=missing.txt"}, 2, Err, {"vemra: --input: ", "missing.txt: cannot be read"}},
    };
    ScopedTempFolder work;
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const Outcome o = RunProgram(c.args, work);
        EXPECT_EQ(o.exitCode, c.exitCode) << o.err;
        const std::string& text = c.stream == Out ? o.out : o.err;
        // Text on the wrong stream fails the case even when the expected text is also present on
        // the right one.
        EXPECT_TRUE((c.stream == Out ? o.err : o.out).empty()) << (c.stream == Out ? o.err : o.out);
        for (const std::string& s : c.says) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    }
}

TEST(ProgramCommandLine, ASchedulesMistakeNamesItsLine) {
    ScopedTempFolder work;
    work.WriteFile("input.txt", "1 key A\n2 key Nope\n");
    const Outcome o = RunProgram({"--frames=5", "--input=input.txt"}, work);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find("input.txt: line 2: no key is called 'Nope'"), std::string::npos) << o.err;
}

// What the program takes off the line, and what it leaves for the game.
TEST(CommandLineOptions, TakesItsOwnOptionsAndLeavesTheGamesLine) {
    struct Case {
        std::vector<const char*> argv;
        CommandLineOptions::Action action;
        std::vector<std::string> rest;
        std::optional<uint32_t> frames, headless;
        uint32_t seed;
        std::vector<uint32_t> captureAt;
    };
    using A = CommandLineOptions::Action;
    // An option given twice keeps its last value: 9 then 7 gives 7. A capture list comes out
    // sorted without duplicates, 9,3,3,1 as 1, 3, 9, and a bad list keeps what was read before the
    // mistake, 1,,2 leaving 1. Zero headless seconds is a set value, distinct from none, and
    // --game stays in the rest for the game to read.
    const Case cases[] = {
        {{"vemra"}, A::Play, {"vemra"}, {}, {}, 1, {}},
        {{"vemra", "-b"}, A::Play, {"vemra", "-b"}, {}, {}, 1, {}},
        {{"vemra", "--game=/g", "-c"}, A::Play, {"vemra", "--game=/g", "-c"}, {}, {}, 1, {}},
        {{"vemra", "--headless-seconds=0"}, A::Play, {"vemra"}, {}, 0u, 1, {}},
        {{"vemra", "--frames=600", "--seed=4294967295", "-i"}, A::Play, {"vemra", "-i"}, 600u, {}, 4294967295u, {}},
        {{"vemra", "--frames=9", "--capture=c", "--capture-at=9,3,3,1"}, A::Play, {"vemra"}, 9u, {}, 1, {1, 3, 9}},
        {{"vemra", "--frames=9", "--frames=7"}, A::Play, {"vemra"}, 7u, {}, 1, {}},
        {{"vemra", "--frames=9", "--capture=c", "--capture-at=1,,2"}, A::Mistake, {"vemra"}, 9u, {}, 1, {1}},
        {{"vemra", "--frames=9", "--capture=c", "--capture-at="}, A::Mistake, {"vemra"}, 9u, {}, 1, {}},
        {{"vemra", "--frames=9", "--seed=-1"}, A::Mistake, {"vemra"}, 9u, {}, 1, {}},
        {{"vemra", "--frames=1000000"}, A::Mistake, {"vemra"}, {}, {}, 1, {}},
        {{"vemra", "--frames=12x"}, A::Mistake, {"vemra"}, {}, {}, 1, {}},
        {{"vemra", "--version", "--help"}, A::Help, {"vemra"}, {}, {}, 1, {}},
        {{"vemra", "--version", "--bogus"}, A::Version, {"vemra"}, {}, {}, 1, {}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* a : c.argv) line += std::string(a) + " ";
        SCOPED_TRACE(line);
        // This argv has no null pointer after its last entry, unlike the one main receives, so the
        // count is the parser's only bound.
        const CommandLineOptions o = ParseCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(o.action, c.action) << o.mistake;
        // Holds in both directions: a mistake must carry its text, and any other action must leave
        // the text empty.
        EXPECT_EQ(o.action == A::Mistake, !o.mistake.empty());
        EXPECT_EQ(std::vector<std::string>(o.rest.begin(), o.rest.end()), c.rest);
        EXPECT_EQ(o.frames, c.frames);
        EXPECT_EQ(o.headlessSeconds, c.headless);
        EXPECT_EQ(o.seed, c.seed);
        EXPECT_EQ(o.captureAt, c.captureAt);
    }
}

}  // namespace
