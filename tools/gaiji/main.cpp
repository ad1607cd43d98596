// vemra-gaiji: builds external-character bitmaps (".fil") from a picture
// drawn in text, and lists them back.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/file.h"
#include "text/gaiji_file.h"
#include "tools/common/tool_commands.h"

namespace {

constexpr const char* kProgram = "vemra-gaiji";
// These must agree with the shared frame: ToolFailure returns 1, and RunToolCommands returns 2 for
// an empty command line.
constexpr int kOk = 0, kFailed = 1, kUsage = 2;

// Ten shades from empty to full, as the source draws them.
constexpr std::string_view kShades = " .:-=+*#%@";

constexpr const char* kUsageText = R"(Usage:
  vemra-gaiji build SOURCE.txt -o FILE.fil
      Builds an external-character bitmap from a picture drawn in text: one
      line per row, one character per pixel, the shades " .:-=+*#%@" from
      empty to full (anything else is an error). Rows shorter than the
      longest are empty at their end.
  vemra-gaiji name CODE WIDTH HEIGHT
      Prints the file name the engine looks for: CODE is the two bytes that
      follow "@g" in a text, WIDTH and HEIGHT the glyph cell.
  vemra-gaiji dump FILE.fil
      Prints the bitmap as such a picture, as the engine reads it.
  vemra-gaiji --help

Exit status: 0 done, 1 the input has errors or a file could not be read or
written, 2 bad command line.
)";

int Usage(const std::string& message) {
    std::fprintf(stderr, "%s: %s\nTry 'vemra-gaiji --help'.\n", kProgram, message.c_str());
    return kUsage;
}

// RunToolCommands has removed the command name, so args[0] is the source, args[1] must be -o and
// args[2] is the output.
int Build(const std::vector<std::string>& args) {
    if (args.size() != 3 || args[1] != "-o") return Usage("build takes SOURCE.txt -o FILE.fil");
    std::string source;
    if (!ReadToolFile(kProgram, args[0], source)) return kFailed;
    std::vector<std::string> rows;
    size_t width = 0;
    // A final newline adds no extra row, and a carriage return before it is dropped. Blank lines
    // inside the picture stay as empty rows, while those at its end are removed afterwards; a line
    // of spaces is not blank and still counts towards the height.
    for (size_t start = 0; start < source.size();) {
        size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        std::string row = source.substr(start, end - start);
        if (!row.empty() && row.back() == '\r') row.pop_back();
        rows.push_back(row);
        width = std::max(width, row.size());
        start = end + 1;
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    if (rows.empty() || width == 0) return ToolFailure(kProgram, args[0] + " draws nothing");
    // The limit also keeps the pixel count at or below 16,777,216 and both sizes well inside
    // int32_t for the casts below.
    if (rows.size() > 4096 || width > 4096) return ToolFailure(kProgram, args[0] + " is larger than 4096 x 4096");
    // One byte per pixel, row after row. The zero fill is what pads rows shorter than the widest
    // one.
    std::vector<uint8_t> bytes(width * rows.size(), 0);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const size_t shade = kShades.find(rows[r][c]);
            if (shade == std::string_view::npos) {
                std::fprintf(stderr, "%s:%zu: '%c' is not one of the shades\n", args[0].c_str(), r + 1, rows[r][c]);
                return kFailed;
            }
            // Spreads shade indices 0 to 9 over 0 to 255, rounding down: '=' has index 4 and gives
            // 4 * 255 / 9 = 113, and '@' gives exactly 255.
            bytes[r * width + c] = static_cast<uint8_t>(shade * 255 / (kShades.size() - 1));
        }
    }
    const std::vector<uint8_t> out =
        WriteGaiji(static_cast<int32_t>(width), static_cast<int32_t>(rows.size()), bytes);
    return WriteToolFile(kProgram, args[2], out.data(), out.size()) ? kOk : kFailed;
}

int Name(const std::vector<std::string>& args) {
    if (args.size() != 3 || args[0].size() != 2) return Usage("name takes a two-byte CODE, WIDTH and HEIGHT");
    // atoi returns 0 for text that does not start with a number, so the test below rejects that
    // along with zero and negative sizes.
    const int width = std::atoi(args[1].c_str()), height = std::atoi(args[2].c_str());
    if (width <= 0 || height <= 0) return Usage("WIDTH and HEIGHT are positive numbers");
    std::printf("%s\n", GaijiFileName(args[0], width, height).c_str());
    return kOk;
}

int Dump(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage("dump takes one file");
    std::string bytes;
    if (!ReadToolFile(kProgram, args[0], bytes)) return kFailed;
    // bytes is declared before file, so the buffer outlives the reader that is opened on it.
    CFile file;
    file.OpenView({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    GaijiBitmap bitmap;
    if (!ReadGaiji(file, bitmap)) return ToolFailure(kProgram, args[0] + " is not an external-character bitmap");
    for (int32_t r = 0; r < bitmap.height; ++r) {
        std::string row;
        for (int32_t c = 0; c < bitmap.width; ++c) {
            const uint32_t level = bitmap.levels[static_cast<size_t>(r * bitmap.width + c)];
            // Takes 63 as a full level and rounds to the nearest of the ten shades: level 28 gives
            // (28 * 9 + 31) / 63 = 4, which is '=', and 63 gives 9, which is '@'.
            row.push_back(kShades[(level * (kShades.size() - 1) + 31) / 63]);
        }
        while (!row.empty() && row.back() == ' ') row.pop_back();
        // The row has lost its trailing spaces by now; Build fills a short row up to the widest
        // one again.
        std::printf("%s\n", row.c_str());
    }
    // Output is buffered, so a failed write may show only at this flush.
    return std::fflush(stdout) == 0 ? kOk : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    const ToolCommand commands[] = {{"build", Build}, {"name", Name}, {"dump", Dump}};
    return RunToolCommands(kProgram, kUsageText, argc, argv, commands);
}
