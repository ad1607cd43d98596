// vemra-rule: writes the rule images of the rule transitions, from a formula
// or from a picture painted in greys.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/memory_surface.h"
#include "graphics/surface_kind.h"
#include "platform/host_path.h"
#include "tools/common/rule_image.h"

namespace fs = std::filesystem;

namespace {

// Writes rule images, either drawn from a named shape or taken from the greys of a picture. main
// picks the command, builds a RuleImage through MakeRuleImage or RuleImageFromPixels, and both
// ways end in Write, which encodes and saves it. The usage text is a string built at start-up,
// because its list of shapes comes from RuleShapeNames. Bad arguments return 2 through Usage, and
// files that cannot be read or written return 1 through Fail.
const std::string kUsage = std::string(
                               "Usage:\n"
                               "  vemra-rule make SHAPE WIDTH HEIGHT OUTPUT.fil\n"
                               "      Draws a rule image of that size. SHAPE is one of: ") +
                           RuleShapeNames() +
                           ".\n"
                           "  vemra-rule picture INPUT OUTPUT.fil\n"
                           "      The grey level of each pixel of a BMP, PNG or JPEG picture.\n"
                           "  vemra-rule --help\n"
                           "Bright levels are revealed first. The engine's rule transitions read\n"
                           "\"Rule01.fil\", \"Rule02.fil\", ... from the archives; make them the\n"
                           "size of the game's screen.\n"
                           "Exit codes: 0 written, 1 the picture could not be read or the file\n"
                           "written, 2 usage.\n";

int Usage(const std::string& message) {
    std::fprintf(stderr, "vemra-rule: %s\n%s", message.c_str(), kUsage.c_str());
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "vemra-rule: %s\n", message.c_str());
    return 1;
}

// Accepts 1 to 8192. stol throws when there are no digits or the number does not fit, and the
// catch turns both into false; used shows where the digits ended, so "640px" is refused. value is
// set before the range test, so it counts only when the result is true.
bool ParseSide(const std::string& text, int32_t& value) {
    try {
        size_t used = 0;
        const long v = std::stol(text, &used);
        if (used != text.size()) return false;
        value = static_cast<int32_t>(v);
        return v >= 1 && v <= 8192;
    } catch (...) {
        return false;
    }
}

int Write(const RuleImage& rule, const std::string& output) {
    const std::vector<uint8_t> bytes = EncodeRuleImage(rule);
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, since buffered bytes may fail to reach the disk as late as this. A
    // failed open or write leaves the stream in a failed state too, so one test covers all three.
    file.close();
    if (!file) return Fail("could not write '" + output + "'");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is recognised as the sole argument; next to others it is treated like any other word.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage.c_str(), stdout);
        return 0;
    }
    if (args.empty()) return Usage("say make or picture");
    if (args[0] == "make") {
        if (args.size() != 5) return Usage("make needs SHAPE WIDTH HEIGHT OUTPUT");
        int32_t width = 0, height = 0;
        // Both sides are checked before drawing, so a false from MakeRuleImage can be reported as
        // an unknown shape, and as a usage error.
        if (!ParseSide(args[2], width) || !ParseSide(args[3], height))
            return Usage("WIDTH and HEIGHT are whole numbers from 1 to 8192");
        RuleImage rule;
        if (!MakeRuleImage(args[1], width, height, rule)) return Usage("unknown shape '" + args[1] + "'");
        return Write(rule, args[4]);
    }
    if (args[0] == "picture") {
        if (args.size() != 3) return Usage("picture needs INPUT and OUTPUT");
        CBitmap bitmap;
        // The test for a regular file comes first, so a folder or a missing path does not reach
        // the decoder.
        if (!fs::is_regular_file(args[1]) ||
            !bitmap.LoadFromFile(platform::ToEnginePath(fs::absolute(args[1]).string())))
            return Fail("'" + args[1] + "' is not a BMP, PNG or JPEG picture the engine reads");
        // Going through a surface gives one pixel layout whatever depth the picture was decoded
        // at.
        CMemorySurface surface;
        if (!surface.CreateFromDIB(*bitmap.GetInfo(), bitmap.GetBits(), SurfaceKind::Texture))
            return Fail("'" + args[1] + "' is too large for one surface");
        std::vector<Pixel32> pixels;
        if (!surface.ReadPixelsToVector(pixels, nullptr)) return Fail("could not read '" + args[1] + "'");
        // The range constructor converts each Pixel32 to a plain 32-bit word, the form
        // RuleImageFromPixels takes.
        std::vector<uint32_t> words(pixels.begin(), pixels.end());
        return Write(RuleImageFromPixels(surface.GetWidth(), surface.GetHeight(), words), args[2]);
    }
    return Usage("unknown command '" + args[0] + "'");
}
