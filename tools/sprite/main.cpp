// vemra-sprite: builds sprite sets (".spm") from a readable source and lists
// sprite sets as that source again, reading them with the engine's reader.

#include <cstdio>
#include <string>
#include <vector>

#include "core/file.h"
#include "scene/spm_file.h"
#include "tools/common/sprite_text.h"
#include "tools/common/tool_commands.h"

namespace {

constexpr const char* kProgram = "vemra-sprite";
// The exit status paragraph in kUsageText describes these same three values, so change both
// together.
constexpr int kOk = 0, kFailed = 1, kUsage = 2;

// A raw string, so the quotes and line breaks below are kept exactly as typed. The text ends at
// the first closing parenthesis directly followed by a double quote, so that pair must not appear
// inside it.
constexpr const char* kUsageText = R"(Usage:
  vemra-sprite build SOURCE.txt [-o SET.spm]
      Builds a sprite set from its source. Without -o the output is SOURCE
      with the extension "spm".
  vemra-sprite dump SET.spm [-o SOURCE.txt]
      Lists a sprite set as source, as the engine reads it; building that
      listing gives the same file again. Without -o the listing goes to the
      standard output.
  vemra-sprite --help

Source, one statement per line ('#' starts a comment); texts are UTF-8 in
double quotes and are stored in code page 932:
  header "SPM"                  the header string (default "SPM")
  layers N                      pattern indices per frame (default 1)
  image "NAME"                  the next image, numbered from 0
  pattern                       the next pattern, numbered from 0
    size W H                    cell size
    hit L T R B                 hit rectangle (right and bottom exclusive)
    mirror x|y|xy               the pattern's mirror bits (or flags N)
    area SLOT L T R B           hit-area slot 0..31; slot 0 is the cell's
    part IMAGE dst L T R B src L T R B [mode NAME|N] [mirror x|y|xy] [alpha N]
                                one rectangle cut from an image and placed
                                relative to the origin; alpha 256 = as is
  animation "NAME"              the next animation row
    frame DURATION PATTERN...   shows for DURATION + 1 ticks; one pattern
                                per layer, -1 for none
Modes: copy fill grey halfcolor dither darken lighten half blend add sub tint
brighten greytint tintadd tintsub invert blur shadow multiply blendadd.
Stored words that the engine does not read follow "unused" at the end of a
pattern, area, part or animation line.

Exit status: 0 done, 1 the input has errors or a file could not be read or
written, 2 bad command line.
)";

// Writes to stderr, which keeps messages out of a listing sent to the standard output, and returns
// kUsage so that a caller can report and pick its exit status in one expression.
int Usage(const std::string& message) {
    std::fprintf(stderr, "%s: %s\nTry 'vemra-sprite --help'.\n", kProgram, message.c_str());
    return kUsage;
}

// One input and an optional "-o OUTPUT"; false after reporting bad usage.
bool InputAndOutput(const std::vector<std::string>& args, std::string& input, std::string& output, int& status) {
    // Order is free: "a.txt -o b.spm" and "-o b.spm a.txt" both give input a.txt and output b.spm.
    // If -o is repeated, the last one wins.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            // The comma expression stores the exit status for the caller and then yields false as
            // the return value.
            if (i + 1 >= args.size()) return (status = Usage("-o needs a file name")), false;
            // Stepping i here consumes the file name, so the next pass does not take it for the
            // input. The name is not checked for a leading '-'.
            output = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            // A lone "-" ends up here too, so it cannot be used to mean the standard input.
            return (status = Usage("unknown option " + args[i])), false;
        } else if (input.empty()) {
            input = args[i];
        } else {
            return (status = Usage("more than one input file")), false;
        }
    }
    if (input.empty()) return (status = Usage("an input file is needed")), false;
    return true;
}

int Build(const std::vector<std::string>& args) {
    std::string input, output;
    int status = kOk;
    // status is set whenever InputAndOutput returns false, so the initial kOk is not what gets
    // returned here.
    if (!InputAndOutput(args, input, output, status)) return status;
    if (output.empty()) output = WithExtension(input, "spm");
    std::string source;
    if (!ReadToolFile(kProgram, input, source)) return kFailed;
    SpmContent content;
    std::vector<SpriteTextError> errors;
    // Every collected error is printed as file:line: message, and the return comes before
    // WriteToolFile, so a source with errors leaves an existing output untouched.
    if (!ParseSpriteText(source, content, errors)) {
        for (const SpriteTextError& e : errors) std::fprintf(stderr, "%s:%d: %s\n", input.c_str(), e.line, e.message.c_str());
        return kFailed;
    }
    const std::vector<uint8_t> bytes = WriteSpm(content);
    return WriteToolFile(kProgram, output, bytes.data(), bytes.size()) ? kOk : kFailed;
}

int Dump(const std::vector<std::string>& args) {
    std::string input, output;
    int status = kOk;
    if (!InputAndOutput(args, input, output, status)) return status;
    std::string bytes;
    if (!ReadToolFile(kProgram, input, bytes)) return kFailed;
    CFile file;
    // The reader works on the bytes already in memory. Keep bytes declared before file, so that it
    // is destroyed after it, and leave it unchanged while file is in use.
    file.OpenView({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    SpmContent content;
    if (!ReadSpm(file, content)) return ToolFailure(kProgram, input + " is not a sprite set (its header is not \"SPM\")");
    // The engine loads a file that ends early, reading what is missing as 0;
    // the listing shows it as the engine sees it.
    if (WriteSpm(content).size() > bytes.size()) {
        std::fprintf(stderr, "%s: warning: %s ends early; what is missing reads as 0\n", kProgram, input.c_str());
    } else if (file.Tell() < bytes.size()) {
        std::fprintf(stderr, "%s: warning: %s has %zu bytes after its last animation; they are ignored\n", kProgram,
                     input.c_str(), bytes.size() - file.Tell());
    }
    const std::string listing = PrintSpriteText(content);
    if (output.empty()) {
        std::fwrite(listing.data(), 1, listing.size(), stdout);
        // Flushing now lets a failure to write out buffered text reach the exit status, rather
        // than happen unnoticed at program exit.
        return std::fflush(stdout) == 0 ? kOk : kFailed;
    }
    return WriteToolFile(kProgram, output, listing.data(), listing.size()) ? kOk : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    // Each handler takes the argument list and returns the exit status. The help text is not built
    // from this table, so a new command needs an entry in kUsageText as well.
    const ToolCommand commands[] = {{"build", Build}, {"dump", Dump}};
    return RunToolCommands(kProgram, kUsageText, argc, argv, commands);
}
