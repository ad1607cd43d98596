// vemra-pac: packs a folder into a ".pac" archive, lists an archive and
// extracts entries, reading archives with the engine's own index.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/file.h"
#include "core/pack.h"
#include "core/paths.h"
#include "platform/host_path.h"
#include "platform/text_encoding.h"
#include "tools/common/pac_writer.h"
#include "tools/common/tool_commands.h"

namespace fs = std::filesystem;

namespace {

// Builds ".pac" archives from a folder and reads them back. Pack collects the files below the
// folder in two maps, one for the sorted entry names and one to catch names that differ in case
// alone, then feeds them to CPacWriter and writes the finished archive. List and Extract open an
// archive through OpenIndex, which uses the engine's CPack. Names are converted between UTF-8 and
// code page 932 wherever they cross between the command line or disk and the archive.
constexpr const char* kUsage =
    "Usage:\n"
    "  vemra-pac pack [--method stored|zlib|mixed] [--tree identity|optimal] FOLDER ARCHIVE.pac\n"
    "      Packs every file below FOLDER under its bare file name. zlib (the\n"
    "      default) compresses every entry; mixed stores ogg, wav, png, fnt,\n"
    "      mpg, mpeg and avi files as they are and compresses the rest.\n"
    "  vemra-pac list ARCHIVE.pac\n"
    "      Prints each entry: name, offset, unpacked size, packed size, method.\n"
    "  vemra-pac extract ARCHIVE.pac NAME [OUTPUT]\n"
    "      Writes the unpacked entry NAME (any case) to OUTPUT, or to NAME in\n"
    "      the current folder.\n"
    "Names are UTF-8 on the command line and code page 932 in the archive.\n";

int Fail(const std::string& message) { return ToolFailure("vemra-pac", message); }

// Both stored variants print the same word. Values without a case of their own, ByExtension among
// them, print "unknown".
const char* MethodName(PackMethod method) {
    switch (method) {
        case PackMethod::Stored:
        case PackMethod::Stored5:
            return "stored";
        case PackMethod::Slide:
            return "lzss";
        case PackMethod::Huffman:
            return "huffman";
        case PackMethod::Zlib:
            return "zlib";
        default:
            return "unknown";
    }
}

int Pack(const std::vector<std::string>& args) {
    PackMethod method = PackMethod::Zlib;
    CHuffmanEncoder::Tree tree = CHuffmanEncoder::Tree::Identity;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Checked once for both options, so the ++i in their branches stays inside args.
        if ((a == "--method" || a == "--tree") && i + 1 >= args.size()) return Fail(a + " needs a value");
        if (a == "--method") {
            const std::string& v = args[++i];
            if (v == "stored") {
                method = PackMethod::Stored;
            } else if (v == "zlib") {
                method = PackMethod::Zlib;
            } else if (v == "mixed") {
                method = PackMethod::ByExtension;
            } else {
                return Fail("unknown method '" + v + "' (stored, zlib or mixed)");
            }
        } else if (a == "--tree") {
            const std::string& v = args[++i];
            if (v == "identity") {
                tree = CHuffmanEncoder::Tree::Identity;
            } else if (v == "optimal") {
                tree = CHuffmanEncoder::Tree::Optimal;
            } else {
                return Fail("unknown tree '" + v + "' (identity or optimal)");
            }
        } else if (a.starts_with("--")) {
            // Two dashes make an option; a name that starts with a single dash is taken as FOLDER
            // or ARCHIVE.pac.
            return Fail("unknown option " + a);
        } else {
            rest.push_back(a);
        }
    }
    if (rest.size() != 2) return Fail("pack needs FOLDER and ARCHIVE.pac\n" + std::string(kUsage));
    const fs::path folder = rest[0];
    // The overloads that take an error_code report failures through it instead of throwing.
    std::error_code error;
    if (!fs::is_directory(folder, error)) return Fail("'" + rest[0] + "' is not a folder");

    // Bare names in name order, so that the same folder always gives the same archive.
    std::map<std::string, fs::path> files;
    // Maps the lower-case form of a name to the name as stored. It is filled together with files,
    // so a hit here can be looked up there.
    std::map<std::string, std::string> byKey;
    // A failing step sets error, which ends the loop; the check after the loop then stops the run,
    // so no archive is made from half a folder.
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        // Subfolders are walked into but get no entry themselves; their files are stored without
        // the path.
        if (!it->is_regular_file(error)) continue;
        const std::string utf8 = it->path().filename().string();
        const std::string name = platform::Utf8ToCp932(utf8);
        // The name is converted and back again: a character that code page 932 cannot hold does
        // not survive the trip, so the two strings differ.
        if (platform::Cp932ToUtf8(name) != utf8) return Fail("'" + utf8 + "' has characters code page 932 lacks");
        // Counts bytes after conversion, so a kanji costs two here rather than its three in UTF-8.
        if (name.size() >= PacEntry::kNameBytes) return Fail("'" + utf8 + "' is longer than 63 bytes");
        std::string key = name;
        ToLowerName(key);
        // Subfolders vanish from the names, so "a/Title.png" and "b/title.PNG" clash: both have
        // the key "title.png". Entries are found in any case, and one of the two could not be
        // reached.
        if (const auto other = byKey.find(key); other != byKey.end()) {
            return Fail("'" + it->path().string() + "' and '" + files[other->second].string() +
                        "' have the same name; an archive holds each name once");
        }
        byKey.emplace(key, name);
        files.emplace(name, it->path());
    }
    if (error) return Fail("cannot read '" + rest[0] + "': " + error.message());

    CPacWriter writer;
    for (const auto& [name, path] : files) {
        std::vector<uint8_t> bytes;
        // Every file is held in memory until Build has run. The output is opened after that, so a
        // file that cannot be read leaves an existing archive as it was.
        if (!ReadHostFile(path.string(), bytes)) return Fail("cannot read '" + path.string() + "'");
        if (!writer.Add(name, std::move(bytes))) return Fail("cannot add '" + path.string() + "'");
    }
    std::vector<uint8_t> archive;
    if (!writer.Build(method, tree, archive)) return Fail("the archive would be larger than 4 GB");
    if (!WriteHostFile(rest[1], archive)) return Fail("cannot write '" + rest[1] + "'");
    return 0;
}

// Shared by List and Extract. CPack gets an absolute path in the engine's form, so a relative
// argument is resolved against the current folder first.
bool OpenIndex(const std::string& archive, CPack& pack) {
    return pack.AddArchive(platform::ToEnginePath(fs::absolute(archive).string()));
}

int List(const std::vector<std::string>& args) {
    if (args.size() != 1) return Fail("list needs ARCHIVE.pac\n" + std::string(kUsage));
    CPack pack;
    if (!OpenIndex(args[0], pack)) return Fail("'" + args[0] + "' is not a readable archive");
    std::printf("%-40s %10s %10s %10s  %s\n", "name", "offset", "unpacked", "packed", "method");
    // Entry names are stored in code page 932 and converted for the terminal.
    for (const ResourceEntry& entry : pack.Entries()) {
        std::printf("%-40s %10u %10u %10u  %s\n", platform::Cp932ToUtf8(entry.name).c_str(), entry.offset,
                    entry.unpackedSize, entry.packedSize, MethodName(entry.method));
    }
    return 0;
}

int Extract(const std::vector<std::string>& args) {
    if (args.size() != 2 && args.size() != 3) return Fail("extract needs ARCHIVE.pac and NAME\n" + std::string(kUsage));
    CPack pack;
    if (!OpenIndex(args[0], pack)) return Fail("'" + args[0] + "' is not a readable archive");
    CFile file;
    // Asked before opening, so that a failure of OpenEntry can be reported as damage and not as a
    // missing name.
    if (!pack.Find(platform::Utf8ToCp932(args[1]))) return Fail("'" + args[0] + "' has no entry '" + args[1] + "'");
    if (!file.OpenEntry(platform::Utf8ToCp932(args[1]), &pack, false)) {
        return Fail("entry '" + args[1] + "' is damaged and cannot be unpacked");
    }
    std::vector<uint8_t> bytes(file.Size());
    // The buffer has the size the entry reports; a shorter read is an error, and no partial file
    // is written.
    if (file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size()) {
        return Fail("entry '" + args[1] + "' cannot be read");
    }
    // Without OUTPUT the file gets the name as typed, which may differ in case from the one in the
    // archive.
    const std::string output = args.size() == 3 ? args[2] : args[1];
    if (!WriteHostFile(output, bytes)) return Fail("cannot write '" + output + "'");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const ToolCommand commands[] = {{"pack", Pack}, {"list", List}, {"extract", Extract}};
    return RunToolCommands("vemra-pac", kUsage, argc, argv, commands);
}
