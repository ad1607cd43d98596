// vemra-script: assembles script sources into compiled scripts, lists
// compiled scripts as source again and prints the command reference.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/file.h"
#include "script/compiled_script_file.h"
#include "tools/common/command_reference.h"
#include "tools/common/data_table_text.h"
#include "tools/common/script_assembler.h"
#include "tools/common/script_disassembler.h"
#include "tools/common/tool_commands.h"

namespace {

// Translates between text and the engine's binary files: scripts in both directions, data tables
// from text, and the command reference out as Markdown. main sorts the arguments into input,
// output and guide, checks that they suit the command and calls one function for it. Each of these
// reads its whole input, converts it in memory and writes at the end, so input with errors leaves
// an existing output file untouched. Exit codes travel back as return values.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kHelp = R"(Usage:
  vemra-script assemble SOURCE.vss [-o SCRIPT.bin]
  vemra-script disassemble SCRIPT.bin [-o SOURCE.vss]
  vemra-script table SOURCE.tbl [-o TABLE.dat]
  vemra-script reference [-o FILE.md | --into GUIDE.md]
  vemra-script --help

assemble     compiles a script source into a compiled script. Without -o the
             output is SOURCE with the extension "bin".
disassemble  lists a compiled script as source; assembling that listing gives
             the same file again. Without -o the listing goes to the standard
             output.
table        makes a data table file for LoadTable from a text source:
             "columns TYPE..." once, then "row VALUE..." with one number per
             column of type 2. Without -o the output is SOURCE with the
             extension "dat".
reference    prints the reference of every script command (its arguments,
             what the script waits for, what it returns) in Markdown; --into
             puts it in place of the reference in an author's guide.

Script source, one statement per line (';' or '//' starts a comment):
  var NAME                       declare the next variable (at most 63)
  string "TEXT"                  add a string-table entry
  bank N [NAME] [(VAR [= DEFAULT], ...)]
                                 start the section of entry point N; the list
                                 gives the bank's parameters (at most 8)
  function N (VAR [= DEFAULT], ...)   a parameter record on its own
  block [NAME]                   start the next read-mark block
  NAME:                          a label of the section
  goto NAME                      if EXPR goto NAME
  VAR = EXPR    VAR += EXPR (also -= *= /= %= |= &= ^= >>= <<=)   VAR++   VAR--
  Command(ARG, ...)              VAR = Command(ARG, ...)
                                 a command by its name; arguments are
                                 expressions or "text", as many as the
                                 command takes (see "reference")
  end                            end the script here
  op NAME [OPERAND]              one instruction as it stands

Expressions: numbers (0x for hex), variables, bank names, default (99999),
center (-999999), ( ), unary - ~ !, and * / % + - << >> < <= > >= == != & ^ |
&& || as in C. Texts are UTF-8 and are stored in code page 932.

Every command stands first in a read-mark block of its own, so that a load,
a rewind or a return can resume right after it.

Exit status: 0 done, 1 the input has errors or a file could not be read or
written, 2 bad command line.
)";

bool ReadWhole(const std::string& path, std::string& out) { return ReadToolFile("vemra-script", path, out); }

bool WriteWhole(const std::string& path, const void* data, size_t size) {
    return WriteToolFile("vemra-script", path, data, size);
}

// Cuts at the last '/': "data/start.bin" gives "start.bin", and a path without one is returned
// whole.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int Usage(const std::string& message) {
    std::fprintf(stderr, "vemra-script: %s\nTry 'vemra-script --help'.\n", message.c_str());
    return kUsage;
}

// output is taken by value because an empty one is replaced here by the input's name with the
// extension "bin".
int Assemble(const std::string& input, std::string output) {
    std::string source;
    if (!ReadWhole(input, source)) return kFailed;
    if (output.empty()) output = WithExtension(input, "bin");
    CompiledScriptFile script;
    std::vector<std::string> errors;
    if (!AssembleScript(source, input, script, errors)) {
        // The assembler collects its errors, so one run can show several. It was given the input's
        // name, and the messages are printed as they come.
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return kFailed;
    }
    const std::vector<uint8_t> bytes = script.Write();
    return WriteWhole(output, bytes.data(), bytes.size()) ? kOk : kFailed;
}

int Table(const std::string& input, std::string output) {
    std::string source;
    if (!ReadWhole(input, source)) return kFailed;
    if (output.empty()) output = WithExtension(input, "dat");
    std::vector<uint8_t> bytes;
    std::vector<std::string> errors;
    if (!AssembleDataTable(source, bytes, errors)) {
        // AssembleDataTable is not told the file's name, so it is put before each message here.
        for (const std::string& e : errors) std::fprintf(stderr, "%s: %s\n", input.c_str(), e.c_str());
        return kFailed;
    }
    return WriteWhole(output, bytes.data(), bytes.size()) ? kOk : kFailed;
}

// Reads a compiled script and lists it as source. Warnings about the file's length go to stderr,
// so they stay out of a listing sent to standard output, and they do not change the exit status.
int Disassemble(const std::string& input, const std::string& output) {
    std::string bytes;
    if (!ReadWhole(input, bytes)) return kFailed;
    CFile file;
    // The view points into bytes, which is declared before file and lives until the function
    // returns.
    file.OpenView({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    CompiledScriptFile script;
    if (!script.Read(file)) {
        std::fprintf(stderr,
                     "vemra-script: %s is not a compiled script (no instructions, 64 or more variables, or "
                     "counts that the file cannot hold)\n",
                     input.c_str());
        return kFailed;
    }
    // The engine loads a file that ends early, reading what is missing as
    // empty; the listing shows it as the engine sees it.
    if (script.Write().size() > bytes.size()) {
        std::fprintf(stderr, "vemra-script: warning: %s ends early; what is missing reads as empty\n",
                     input.c_str());
    } else if (file.Tell() < bytes.size()) {
        std::fprintf(stderr, "vemra-script: warning: %s has %zu bytes after its last record; they are ignored\n",
                     input.c_str(), bytes.size() - file.Tell());
    }
    const std::string listing = DisassembleScript(script, BaseName(input));
    // There is no default file name here, unlike for assemble and table, so a listing cannot land
    // on the source by accident.
    if (output.empty()) {
        std::fwrite(listing.data(), 1, listing.size(), stdout);
        // Output is buffered, so a full disk or closed pipe may show up only at the flush.
        return std::fflush(stdout) == 0 ? kOk : kFailed;
    }
    return WriteWhole(output, listing.data(), listing.size()) ? kOk : kFailed;
}

// Without a guide the reference goes to output, or to standard output if that is empty too. With a
// guide, output plays no part; main refuses the two together.
int Reference(const std::string& output, const std::string& guide) {
    if (guide.empty()) {
        const std::string text = CommandReferenceMarkdown();
        if (!output.empty()) return WriteWhole(output, text.data(), text.size()) ? kOk : kFailed;
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? kOk : kFailed;
    }
    std::string document;
    if (!ReadWhole(guide, document)) return kFailed;
    // Works on the copy in memory. If the marker lines are not found, the function returns before
    // writing and the guide on disk stays as it is.
    if (!ReplaceCommandReference(document)) {
        std::fprintf(stderr, "vemra-script: %s has no command reference between the lines\n  %s\nand\n  %s\n",
                     guide.c_str(), kCommandReferenceBegin, kCommandReferenceEnd);
        return kFailed;
    }
    return WriteWhole(guide, document.data(), document.size()) ? kOk : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is looked for before anything else is parsed, so it wins wherever it stands, even after
    // an error such as an unknown command.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kHelp, stdout);
            return kOk;
        }
    }
    if (args.empty()) return Usage("missing command: assemble, disassemble, table or reference");

    const std::string command = args[0];
    std::string input;
    std::string output;
    std::string guide;
    for (size_t i = 1; i < args.size(); ++i) {
        // --into is an option for reference alone; with another command it falls through to the
        // unknown option message.
        if (args[i] == "-o" || (command == "reference" && args[i] == "--into")) {
            // The next word is taken as the file name whatever it looks like, even with a leading
            // dash. When an option is repeated the last one counts.
            if (i + 1 >= args.size()) return Usage(args[i] + " needs a file name");
            (args[i] == "-o" ? output : guide) = args[i + 1];
            ++i;
        } else if (!args[i].empty() && args[i][0] == '-') {
            return Usage("unknown option " + args[i]);
        } else if (input.empty()) {
            input = args[i];
        } else {
            return Usage("more than one input file");
        }
    }
    // Handled before the test for an input file, which reference must not have and the other
    // commands need.
    if (command == "reference") {
        if (!input.empty()) return Usage("reference takes no input file");
        if (!output.empty() && !guide.empty()) return Usage("reference takes -o or --into, not both");
        return Reference(output, guide);
    }
    // Checked ahead of the missing input, so a mistyped command is named as such. Past this point
    // the command is one of three, which lets the last line choose with a single comparison.
    if (command != "assemble" && command != "disassemble" && command != "table") {
        return Usage("unknown command " + command);
    }
    if (input.empty()) return Usage(command + " needs an input file");
    if (command == "table") return Table(input, output);
    return command == "assemble" ? Assemble(input, output) : Disassemble(input, output);
}
