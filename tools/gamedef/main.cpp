// vemra-gamedef: builds "Config.pac" (the record "System.dat" and the
// definition tables) from a readable text source, prints a Config.pac back in
// the same form, and checks one the way the engine loads it.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/pack.h"
#include "core/text_size_table.h"
#include "platform/folders.h"
#include "platform/host_path.h"
#include "platform/text_encoding.h"
#include "tools/common/definition_text.h"
#include "tools/common/pac_writer.h"
#include "tools/common/tool_commands.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  vemra-gamedef build [--record NAME] -o Config.pac SOURCE...\n"
    "                     [--variant NAME SOURCE...]...\n"
    "      Reads the sources (UTF-8, one after another into one definition)\n"
    "      and writes the record NAME (default System.dat) and every table\n"
    "      named in TableNames into a zlib archive. The build refuses tables\n"
    "      that the engine would refuse: SystemButtonTable must hold one row\n"
    "      per system button and ConfigLabelTable 17 + TextColorGroupTable rows.\n"
    "      A [TextSizeTable] goes into the entry TextSize.dat and needs a row\n"
    "      for every text kind (rows 0 to 22); without one the engine gives\n"
    "      every kind the same size. Each --variant writes one more record,\n"
    "      NAME, for the script's LoadSystem: the main record with the\n"
    "      [GameDefinition] fields of its sources in place of the main ones;\n"
    "      it shares the main record's tables (its TableNames stay).\n"
    "  vemra-gamedef dump [--record NAME] [-o SOURCE] Config.pac\n"
    "      Prints the record and the tables of an archive as a source that\n"
    "      builds the same archive.\n"
    "  vemra-gamedef check [--record NAME] Config.pac\n"
    "      Loads the definition as the engine does, from the archive's folder\n"
    "      (with the extra archives it names), and says what fails.\n"
    "Source format: see docs/AUTHORING.md (the game definition).\n";

int Fail(const std::string& message) { return ToolFailure("vemra-gamedef", message); }

// Another record built over the main one.
struct Variant {
    // Kept as typed, in UTF-8; AddVariants converts it to code page 932 for the archive entry.
    std::string record;
    std::vector<std::string> inputs;
};

// What the command line of any of the three commands holds. ParseOptions only collects it; each
// command checks for itself that it has the inputs and output it needs.
struct Options {
    std::string record = "System.dat";
    std::string output;
    std::vector<std::string> inputs;
    std::vector<Variant> variants;
};

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--record" || a == "-o" || a == "--variant") {
            // The next word is taken as the value whatever it looks like, so only the end of the
            // line counts as a missing value.
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            if (a == "--variant") {
                options.variants.push_back({args[++i], {}});
            } else {
                (a == "-o" ? options.output : options.record) = args[++i];
            }
        } else if (a.starts_with("-") && a != "-") {
            error = "unknown option " + a;
            return false;
        } else {
            (options.variants.empty() ? options.inputs : options.variants.back().inputs).push_back(a);
        }
    }
    return true;
}

// Reads in binary, so line ends reach the parser as they are in the file. An empty file is no
// failure: it gives an empty text and true.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::stringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

// The row counts that the engine's system-button build wants.
std::string CountProblems() {
    // Works on the global tables and g_gameDef, so a definition must have been parsed or loaded
    // first. The result has one line per problem and is empty when the counts fit.
    const size_t colourGroups = TextColorGroupTable.size();
    // With 2 colour groups, 3 voice switches, 5 system voices and 1 mascot this is 261 + 8 + 6 +
    // 10 + 2 = 287 rows, and ConfigLabelTable needs 19. A negative switch count is taken as 0,
    // since the cast to size_t would turn it into a huge number.
    const size_t buttons = 261 + 4 * colourGroups + 2 * static_cast<size_t>(std::max(0, g_gameDef.VoiceSwitchCount)) +
                           2 * SystemVoiceTable.size() + 2 * MascotTable.size();
    std::string problems;
    if (SystemButtonTable.size() != buttons) {
        problems += "SystemButtonTable has " + std::to_string(SystemButtonTable.size()) + " rows; it needs " +
                    std::to_string(buttons) + " (261 + 4 per text-colour group + 2 per voice switch + 2 per system "
                    "voice + 2 per mascot)\n";
    }
    if (ConfigLabelTable.size() != colourGroups + 17) {
        problems += "ConfigLabelTable has " + std::to_string(ConfigLabelTable.size()) + " rows; it needs " +
                    std::to_string(colourGroups + 17) + " (17 + 1 per text-colour group)\n";
    }
    return problems;
}

// Not a refusal of the engine, which reads a row it lacks as zeros: text of
// that kind would not show at all.
std::string TextSizeProblems() {
    // An empty table is a valid choice, and rows beyond the needed number are accepted.
    if (TextSizeTable.empty() || TextSizeTable.size() >= static_cast<size_t>(kTextSizeKindRows)) return "";
    return "TextSizeTable has " + std::to_string(TextSizeTable.size()) + " rows; the text kinds use rows 2 to " +
           std::to_string(kTextSizeKindRows - 1) + ", so it needs at least " + std::to_string(kTextSizeKindRows) +
           " (or none, for the engine's default size)\n";
}

// The variant records into the archive, each built over the main record.
int AddVariants(const Options& options, CPacWriter& writer) {
    // A copy, not a reference: parsing a variant changes g_gameDef itself, and every variant has
    // to start from the main record.
    const GameDefinition main = g_gameDef;
    for (const Variant& variant : options.variants) {
        if (variant.inputs.empty()) return Fail("--variant " + variant.record + " needs a source");
        std::vector<DefinitionTextError> errors;
        // Set again for each variant, so the parser is told which source opens that variant.
        bool first = true;
        for (const std::string& input : variant.inputs) {
            std::string text;
            if (!ReadText(input, text)) return Fail("cannot read '" + input + "'");
            ParseDefinitionVariant(text, input, first, errors);
            first = false;
        }
        // Errors are gathered over all sources of the variant, so one run reports them together.
        for (const DefinitionTextError& e : errors) {
            std::fprintf(stderr, "%s:%d: %s\n", e.file.c_str(), e.line, e.message.c_str());
        }
        if (!errors.empty()) return 1;
        // Build writes the tables once, under the main record's names, so a variant with other
        // names would point at entries that were not made for it.
        if (g_gameDef.TableNames != main.TableNames) {
            return Fail("the variant " + variant.record + " names other tables; a variant shares the main record's");
        }
        // The tables are unchanged, but a variant may set another VoiceSwitchCount, which changes
        // the number of button rows needed: going from 3 to 4 asks for two more.
        if (const std::string problems = CountProblems(); !problems.empty()) {
            return Fail("the engine would refuse the variant " + variant.record + ":\n" + problems);
        }
        const std::string record = platform::Utf8ToCp932(variant.record);
        if (!writer.Add(record, WriteDefinitionTable(kGameDefinitionSchema, std::vector<GameDefinition>{g_gameDef}))) {
            return Fail("'" + variant.record + "' is used twice or is not a usable entry name");
        }
        // Undoes this variant's fields before the next one is parsed. The failing returns above
        // skip this, which does no harm because Build then stops without using g_gameDef again.
        g_gameDef = main;
    }
    return 0;
}

// Parses the sources into the global definition, checks it, collects the main record, the tables,
// the text sizes and the variants in the writer, and writes the file last. An error at an earlier
// step therefore leaves an existing output file untouched.
int Build(const std::vector<std::string>& args) {
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) return Fail(error);
    if (options.output.empty() || options.inputs.empty()) return Fail("build needs -o Config.pac and a source\n" + std::string(kUsage));

    std::vector<DefinitionTextError> errors;
    // True for the first source only; the later ones add to the same definition.
    bool first = true;
    for (const std::string& input : options.inputs) {
        std::string text;
        if (!ReadText(input, text)) return Fail("cannot read '" + input + "'");
        ParseDefinitionText(text, input, first, errors);
        first = false;
    }
    for (const DefinitionTextError& e : errors) std::fprintf(stderr, "%s:%d: %s\n", e.file.c_str(), e.line, e.message.c_str());
    // Stops before the row counts are checked, because a source with errors could leave tables
    // short and bring up misleading count problems.
    if (!errors.empty()) return 1;
    if (const std::string problems = CountProblems(); !problems.empty()) return Fail("the engine would refuse this definition:\n" + problems);
    if (const std::string problems = TextSizeProblems(); !problems.empty()) return Fail(problems);

    CPacWriter writer;
    const std::string record = platform::Utf8ToCp932(options.record);
    // The record is stored as a table with a single row, in the same form as the other tables.
    if (!writer.Add(record, WriteDefinitionTable(kGameDefinitionSchema, std::vector<GameDefinition>{g_gameDef}))) {
        return Fail("'" + options.record + "' is not a usable entry name");
    }
    // A return inside the lambda leaves only the current table, so failures are noted here and the
    // loop goes on to report the rest.
    bool ok = true;
    ForEachDefinitionTable([&](DefinitionTableId id, const char* name, const RecordSchema& schema, auto& table) {
        // The table's id is its index in TableNames, which gives the name of its archive entry. An
        // empty name means the table is not stored, which is accepted only while it has no rows; a
        // named table is stored even when empty.
        const std::string& entry = g_gameDef.TableNames[static_cast<size_t>(id)];
        if (entry.empty()) {
            if (!table.empty()) {
                ok = false;
                std::fprintf(stderr, "vemra-gamedef: [%s] has rows but TableNames[%d] is empty\n", name,
                             static_cast<int>(id));
            }
            return;
        }
        if (!writer.Add(entry, WriteDefinitionTable(schema, table))) {
            ok = false;
            std::fprintf(stderr, "vemra-gamedef: TableNames[%d] \"%s\" is used twice or is not a usable entry name\n",
                         static_cast<int>(id), platform::Cp932ToUtf8(entry).c_str());
        }
    });
    // The text sizes have a fixed entry name instead of a slot in TableNames, so they are added
    // separately and can clash with a name chosen there.
    if (!TextSizeTable.empty() && !writer.Add(std::string(kTextSizeTableEntry), WriteDefinitionTable(kTextSizeRowSchema, TextSizeTable))) {
        ok = false;
        std::fprintf(stderr, "vemra-gamedef: TableNames names %s, the entry of the text sizes\n",
                     std::string(kTextSizeTableEntry).c_str());
    }
    if (!ok) return 1;
    // Comes after the tables, so a variant whose name is already used by one of them is refused.
    // It also relies on g_gameDef still holding the main record.
    if (const int failed = AddVariants(options, writer); failed != 0) return failed;
    std::vector<uint8_t> archive;
    if (!writer.Build(PackMethod::Zlib, CHuffmanEncoder::Tree::Identity, archive)) return Fail("the archive is too large");
    if (!WriteHostFile(options.output, archive)) return Fail("cannot write '" + options.output + "'");
    return 0;
}

// Loads one record and its tables into the globals and prints them as source. Other records in the
// archive, such as variants, are not printed; each needs a run with its own --record.
int Dump(const std::vector<std::string>& args) {
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) return Fail(error);
    if (options.inputs.size() != 1) return Fail("dump needs one Config.pac\n" + std::string(kUsage));
    CPack pack;
    if (!pack.AddArchive(platform::ToEnginePath(fs::absolute(options.inputs[0]).string()))) {
        return Fail("'" + options.inputs[0] + "' is not a readable archive");
    }
    // Starts from the default values, so nothing set earlier in the globals can show up in the
    // printed source.
    g_gameDef = GameDefinition{};
    if (!LoadDefinitionRecord(&pack, platform::Utf8ToCp932(options.record), g_gameDef)) {
        return Fail("'" + options.inputs[0] + "' has no readable record '" + options.record + "'");
    }
    // Needs the record loaded above, because its TableNames say which entry holds each table.
    ForEachDefinitionTable([&](DefinitionTableId id, const char* name, const RecordSchema& schema, auto& table) {
        const std::string& entry = g_gameDef.TableNames[static_cast<size_t>(id)];
        if (entry.empty()) return;
        // An entry that is absent is passed over in silence; the warning is for one that exists
        // but cannot be loaded. Either way the dump continues.
        if (!LoadDefinitionTable(&pack, entry, schema, table) && pack.Find(entry)) {
            std::fprintf(stderr, "vemra-gamedef: warning: %s \"%s\" does not fit its record and is left empty\n", name,
                         platform::Cp932ToUtf8(entry).c_str());
        }
    });
    TextSizeTable.clear();
    // Looks the entry up first, so an archive without text sizes gives no warning.
    if (pack.Find(kTextSizeTableEntry) && !LoadDefinitionTable(&pack, kTextSizeTableEntry, kTextSizeRowSchema, TextSizeTable)) {
        std::fprintf(stderr, "vemra-gamedef: warning: TextSizeTable \"%s\" does not fit its record and is left out\n",
                     std::string(kTextSizeTableEntry).c_str());
    }
    // The first line starts with '#' and names the record and the archive's file name without its
    // folder.
    const std::string text = "# " + options.record + " of " + fs::path(options.inputs[0]).filename().string() + "\n" +
                             PrintDefinitionText();
    if (options.output.empty()) {
        // Warnings go to the error stream, so standard output holds the source alone and can be
        // redirected into a file.
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    if (!WriteHostFile(options.output, std::vector<uint8_t>(text.begin(), text.end()))) {
        return Fail("cannot write '" + options.output + "'");
    }
    return 0;
}

// Loads through the engine's own LoadGameDefinition instead of the steps Dump uses, then looks at
// the text sizes separately.
int Check(const std::vector<std::string>& args) {
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) return Fail(error);
    if (options.inputs.size() != 1) return Fail("check needs one Config.pac\n" + std::string(kUsage));
    // Made absolute before the current folder changes, since a relative path would no longer lead
    // to the same place.
    const fs::path archive = fs::absolute(options.inputs[0]);
    if (archive.filename() != "Config.pac") return Fail("the engine reads only an archive named Config.pac");
    // LoadGameDefinition is given only a record name, not a path, so the archive's folder has to
    // be the current one before the call.
    if (!platform::SetCurrentFolder(platform::ToEnginePath(archive.parent_path().string()))) {
        return Fail("cannot enter '" + archive.parent_path().string() + "'");
    }
    // A refusal comes back only as false, so the reason is worked out afterwards by counting the
    // rows that were loaded. When the counts fit, the message blames the opening of the archive.
    if (!LoadGameDefinition(platform::Utf8ToCp932(options.record))) {
        const std::string problems = CountProblems();
        return Fail("the engine refuses this definition" + (problems.empty() ? std::string(" (Config.pac cannot be opened)") : ":\n" + problems));
    }
    std::printf("%s: %s loads; %zu system buttons, %zu flag buttons\n", options.inputs[0].c_str(), options.record.c_str(),
                SystemButtonTable.size(), FlagButtonTable.size());
    CPack pack;
    // The bare name works because the current folder is now the archive's. A missing entry is not
    // an error: the check reports the default size and still succeeds, while sizes that do not fit
    // or are too few make it fail.
    const bool hasSizes = pack.AddArchive("Config.pac") && pack.Find(kTextSizeTableEntry);
    if (!hasSizes) {
        std::printf("no %s: every text kind has the default size\n", std::string(kTextSizeTableEntry).c_str());
    } else if (!LoadTextSizeTable(&pack)) {
        return Fail(std::string(kTextSizeTableEntry) + " does not fit its record (four int32 columns); the engine uses the default size");
    } else if (const std::string problems = TextSizeProblems(); !problems.empty()) {
        return Fail(problems);
    } else {
        std::printf("%s: %zu text sizes\n", std::string(kTextSizeTableEntry).c_str(), TextSizeTable.size());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const ToolCommand commands[] = {{"build", Build}, {"dump", Dump}, {"check", Check}};
    return RunToolCommands("vemra-gamedef", kUsage, argc, argv, commands);
}
