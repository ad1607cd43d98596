// vemra-image: decodes one picture the way the engine does (from archives,
// folders or a disk file) and writes what the engine holds as PNG or BMP, to
// look at what a game's image files turn into.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/pack.h"
#include "graphics/bitmap.h"
#include "graphics/memory_surface.h"
#include "graphics/surface_kind.h"
#include "platform/host_path.h"
#include "platform/text_encoding.h"

namespace fs = std::filesystem;

namespace {

// Loads one picture with the engine's own classes and saves the resulting surface as PNG or BMP.
// The command line is settled first: options, the two names and the output format. Archives and
// folders then go into one CPack, and the picture comes from that index if there is one, else from
// disk. CBitmap decodes it, CMemorySurface takes over the pixels, and the surface is what gets
// saved. Each step returns through Usage (2) or Fail (1) when it cannot go on, so later steps can
// rely on the earlier ones.
constexpr const char* kUsage =
    "Usage:\n"
    "  vemra-image [--archive ARCHIVE.pac]... [--folder FOLDER]... [--format png|bmp]\n"
    "              NAME OUTPUT\n"
    "      Loads the picture NAME (BMP, PNG or JPEG, told apart by content) and\n"
    "      writes OUTPUT. With archives or folders NAME is an entry name (any\n"
    "      case, archives and folders searched in the order given); without, NAME\n"
    "      is a file. The picture is what the engine draws: 32-bit pixels, pure\n"
    "      black transparent in pictures without alpha.\n"
    "      PNG output keeps the alpha channel; BMP output is 24-bit without it,\n"
    "      as the engine's screenshots are. The format comes from --format, else\n"
    "      from OUTPUT's extension (.png or .bmp).\n"
    "  vemra-image --help\n"
    "Names are UTF-8 on the command line and code page 932 in the archives.\n"
    "Exit codes: 0 written, 1 the picture could not be read or written, 2 usage.\n";

int Usage(const std::string& message) {
    std::fprintf(stderr, "vemra-image: %s\n%s", message.c_str(), kUsage);
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "vemra-image: %s\n", message.c_str());
    return 1;
}

// A relative path is resolved against the current folder before it is turned into the engine's
// form. Archives, folders, the disk picture and the output all pass through here.
std::string EnginePath(const std::string& hostPath) {
    return platform::ToEnginePath(fs::absolute(hostPath).string());
}

// Changes ASCII letters alone, independent of the locale; bytes of multi-byte characters pass
// through as they are.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> archives;
    std::vector<std::string> folders;
    std::string format;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // The three options share the check for a missing value, and ++i steps over the value so
        // that it is not read as a name.
        if (a == "--archive" || a == "--folder" || a == "--format") {
            if (i + 1 >= argc) return Usage(a + " needs a value");
            const std::string v = argv[++i];
            if (a == "--archive") archives.push_back(v);
            if (a == "--folder") folders.push_back(v);
            if (a == "--format") format = v;
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage("unknown option '" + a + "'");
        } else {
            // A lone "-" also lands here, since the option test asks for more than one character.
            rest.push_back(a);
        }
    }
    if (rest.size() != 2) return Usage("expected NAME and OUTPUT");
    const std::string& name = rest[0];
    const std::string& output = rest[1];
    // An explicit --format wins over the extension. The extension is compared in lower case, so
    // "shot.PNG" gives png; the value of --format is compared as typed.
    if (format.empty()) {
        const std::string extension = Lower(fs::path(output).extension().string());
        if (extension == ".png") format = "png";
        if (extension == ".bmp") format = "bmp";
        if (format.empty())
            return Usage("say --format png or bmp, or give OUTPUT a .png or .bmp name");
    }
    if (format != "png" && format != "bmp")
        return Usage("unknown format '" + format + "' (png or bmp)");

    // Archives are added before folders, each kind in the order of the command line. One that
    // cannot be added ends the run instead of being skipped, as the picture might otherwise come
    // from another source.
    CPack pack;
    for (const std::string& archive : archives) {
        if (!pack.AddArchive(EnginePath(archive)))
            return Fail("'" + archive + "' is not an archive that can be read");
    }
    for (const std::string& folder : folders) {
        if (!pack.AddDirectory(EnginePath(folder)))
            return Fail("'" + folder + "' is not a folder that can be listed");
    }
    // With any archive or folder given, NAME is looked up in the index alone; there is no fall
    // back to a disk file of that name.
    const bool indexed = !archives.empty() || !folders.empty();
    const std::string entryName = platform::Utf8ToCp932(name);
    // Looked up before loading, so that a missing entry and an entry that does not decode get
    // different messages. The next line does the same for disk files.
    if (indexed && !pack.Find(entryName)) return Fail("no entry '" + name + "'");
    if (!indexed && !fs::is_regular_file(name)) return Fail("no file '" + name + "'");

    // The bitmap's depth is the decoded one (1- and 4-bit files are widened
    // to 8); the surface is what the engine holds.
    CBitmap bitmap;
    const bool read =
        indexed ? bitmap.LoadFromPack(&pack, entryName) : bitmap.LoadFromFile(EnginePath(name));
    if (!read) return Fail("'" + name + "' is not a BMP, PNG or JPEG picture the engine reads");
    CMemorySurface surface;
    // GetInfo is dereferenced here, which is why a failed load has to return first.
    if (!surface.CreateFromDIB(*bitmap.GetInfo(), bitmap.GetBits(), SurfaceKind::Texture))
        return Fail("'" + name + "' is too large for one surface");

    const std::string target = EnginePath(output);
    const bool written = format == "png" ? surface.SavePNG(target, true) : surface.SaveBMP(target);
    if (!written) return Fail("could not write '" + output + "'");
    // Size and depth are taken from the bitmap, so the line tells the depth of the decoded
    // picture, not that of the surface that was saved.
    std::printf("%s: %d x %d, decoded at %d bits per pixel -> %s\n", name.c_str(), bitmap.GetWidth(),
                bitmap.GetHeight(), bitmap.GetBitsPerPixel(), output.c_str());
    return 0;
}
