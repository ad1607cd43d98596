// vemra-gfont: renders a glyph font (".fnt") from an installed face through
// the engine's glyph outlines, and lists what a glyph font holds.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/file.h"
#include "platform/system_glyph_outlines.h"
#include "platform/text_encoding.h"
#include "text/fnt_file.h"
#include "tools/common/tool_commands.h"

namespace {

// Turns an installed face into a glyph font file, or prints what such a file holds. Build reads
// its arguments into a font request, gathers the characters as a sorted set of code page 932 byte
// strings, renders those that have a glyph index into the slot of that index and writes the slots
// in one go. List goes the other way and reads a file back through ReadFnt. Both return the
// process exit status, and so does Usage, which lets a bad argument end a command in one return
// statement.
constexpr const char* kProgram = "vemra-gfont";
constexpr int kOk = 0, kFailed = 1, kUsage = 2;

constexpr const char* kUsageText = R"(Usage:
  vemra-gfont build --face NAME --height H [--width W] [--heavy]
                    [--text FILE]... -o FONT.fnt
      Renders the printable ASCII characters, the half-width katakana and
      every character of the UTF-8 text files into a glyph font. NAME is the
      face as a game names it (UTF-8; "ＭＳ ゴシック" and the other Windows
      Japanese faces stand for the installed Japanese face). H is the cell
      height in pixels (ascent + descent), W the advance of a half-width
      character (default H / 2).
  vemra-gfont list FONT.fnt
      Prints the head and every glyph that has pixels, as the engine reads
      the file.
  vemra-gfont --help

Exit status: 0 done, 1 a face or file could not be used, 2 bad command line.
)";

int Usage(const std::string& message) {
    std::fprintf(stderr, "%s: %s\nTry 'vemra-gfont --help'.\n", kProgram, message.c_str());
    return kUsage;
}

// Takes a whole decimal number from 1 to 1024 and leaves out untouched on failure. Trailing
// characters fail, so "24px" is refused, and a number too large for long comes back from strtol as
// its limit and fails the range test. As 0 cannot pass, Build can read a size of 0 as "not given".
bool ParseNumber(const std::string& text, int32_t& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v <= 0 || v > 1024) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// The code page 932 characters to render, as byte strings.
std::set<std::string> Characters(const std::vector<std::string>& texts) {
    // A set, so a character that occurs many times in the texts is rendered once.
    std::set<std::string> chars;
    for (int b = 0x20; b < 0x7F; ++b) chars.insert(std::string(1, static_cast<char>(b)));
    for (int b = 0xA1; b <= 0xDF; ++b) chars.insert(std::string(1, static_cast<char>(b)));
    for (const std::string& utf8 : texts) {
        const std::string cp932 = platform::Utf8ToCp932(utf8);
        for (size_t i = 0; i < cp932.size();) {
            // The step is the whole character; going byte by byte would take the second byte of a
            // pair for a character of its own.
            const size_t n = platform::Cp932CharLength(cp932, i);
            // Line breaks, tabs and other control bytes are dropped. The cast matters where char
            // is signed: a lead byte such as 0x82 would be negative and fail the test.
            if (static_cast<uint8_t>(cp932[i]) >= 0x20) chars.insert(cp932.substr(i, n));
            i += n;
        }
    }
    return chars;
}

int Build(const std::vector<std::string>& args) {
    platform::GlyphFontRequest request;
    std::string output;
    std::vector<std::string> texts;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options that need a value are refused without one before their branches run, so each ++i
        // below stays inside args.
        const bool hasValue = i + 1 < args.size();
        if (a == "--heavy") {
            request.weight = platform::kWeightHeavy;
        } else if ((a == "--face" || a == "--height" || a == "--width" || a == "--text" || a == "-o") && !hasValue) {
            return Usage(a + " needs a value");
        } else if (a == "--face") {
            request.face = platform::Utf8ToCp932(args[++i]);
        } else if (a == "--height") {
            if (!ParseNumber(args[++i], request.height)) return Usage("--height takes 1 to 1024");
        } else if (a == "--width") {
            if (!ParseNumber(args[++i], request.width)) return Usage("--width takes 1 to 1024");
        } else if (a == "--text") {
            std::string text;
            if (!ReadToolFile(kProgram, args[++i], text)) return kFailed;
            texts.push_back(text);
        } else if (a == "-o") {
            output = args[++i];
        } else {
            return Usage("unknown argument " + a);
        }
    }
    if (request.face.empty() || request.height == 0) return Usage("--face and --height are needed");
    if (output.empty()) return Usage("-o FONT.fnt is needed");
    // Whole pixels, rounded down: a height of 24 gives 12, and so does 25.
    if (request.width == 0) request.width = request.height / 2;
    auto font = platform::SystemGlyphOutlines().CreateFont(request);
    if (!font) return ToolFailure(kProgram, "no installed face can stand for " + platform::Cp932ToUtf8(request.face));
    const int32_t ascent = font->Metrics().ascent;

    std::vector<FntGlyphSource> glyphs;
    for (const std::string& c : Characters(texts)) {
        size_t length = 0;
        const int32_t index = GFontGlyphIndex(c, length);
        if (index < 0) continue;
        // Slots go by glyph index, not by the order of the set. With 10 slots, index 40 grows the
        // vector to 41, and the slots between stay blank until a character claims them. The
        // reference g is taken after the resize, since growing may move the elements.
        if (glyphs.size() <= static_cast<size_t>(index)) glyphs.resize(static_cast<size_t>(index) + 1);
        FntGlyphSource& g = glyphs[static_cast<size_t>(index)];
        // The lead byte goes high: 0x82 0xA0 becomes 0x82A0. Without the casts a signed char would
        // spread its sign bit over the upper bits.
        const uint32_t code = c.size() == 2 ? (static_cast<uint8_t>(c[0]) << 8) | static_cast<uint8_t>(c[1])
                                            : static_cast<uint8_t>(c[0]);
        platform::GlyphCoverage coverage;
        const bool inked = font->Render(code, coverage);
        // The bitmap is as wide as the advance; the black box sits in it at
        // its origin, rows from the ascent down.
        g.glyph.width = coverage.advance > 0 ? coverage.advance : (c.size() == 2 ? request.width * 2 : request.width);
        if (!inked) continue;
        // A box that starts left of the origin is moved right to column 0, as the bitmap has no
        // columns before it.
        const int32_t left = std::max(0, coverage.originX);
        // Widened when the box reaches past the advance: advance 12, left 3 and a box of 10 give
        // 13, so the column index below stays within its row.
        g.glyph.width = std::max(g.glyph.width, left + coverage.blackBoxWidth);
        g.glyph.height = coverage.blackBoxHeight;
        // With an ascent of 20 and a box top 15 above the baseline, the bitmap starts 5 rows down.
        g.glyph.top = ascent - coverage.originY;
        g.pixels.assign(static_cast<size_t>(g.glyph.width * g.glyph.height), 0);
        for (int32_t r = 0; r < coverage.blackBoxHeight; ++r) {
            for (int32_t col = 0; col < coverage.blackBoxWidth; ++col) {
                const uint32_t level = coverage.levels[static_cast<size_t>(r * coverage.pitch + col)];
                // Scales 0..64 coverage to 0..255: 32 gives 127 and 64 gives 255.
                const uint32_t alpha = level * 255 / 64;
                // Alpha in the high byte, 255 in the low one: level 32 gives 0x7FFF. Level 0
                // inside the box gives 0x00FF, while pixels beside the box keep the 0 from assign.
                g.pixels[static_cast<size_t>(r * g.glyph.width + left + col)] = static_cast<uint16_t>(255 | (alpha << 8));
            }
        }
    }
    const std::vector<uint8_t> bytes = WriteFnt(request.height, glyphs);
    return WriteToolFile(kProgram, output, bytes.data(), bytes.size()) ? kOk : kFailed;
}

int List(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage("list takes one font file");
    std::string bytes;
    if (!ReadToolFile(kProgram, args[0], bytes)) return kFailed;
    CFile file;
    // The view points into bytes, which is declared before file and so outlives it.
    file.OpenView({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    FntHeader header;
    std::vector<FntGlyph> glyphs;
    if (!ReadFnt(file, header, glyphs)) return ToolFailure(kProgram, args[0] + " is not a glyph font");
    std::printf("value %d\nglyphs %d\n", header.value, header.count);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const FntGlyph& g = glyphs[i];
        // The number printed first is the glyph index, not a character code. An offset of 0 marks
        // a glyph without pixels.
        if (g.offset != 0) std::printf("%zu top %d width %d height %d\n", i, g.top, g.width, g.height);
    }
    // Output is buffered, so a failed write may show up only at the flush; it then becomes the
    // exit status.
    return std::fflush(stdout) == 0 ? kOk : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    const ToolCommand commands[] = {{"build", Build}, {"list", List}};
    return RunToolCommands(kProgram, kUsageText, argc, argv, commands);
}
