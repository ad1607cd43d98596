// vemra-gfont and vemra-gaiji: what they build reads back through the
// engine's readers, and bad command lines and inputs fail as the others do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/file.h"
#include "platform/text_encoding.h"
#include "support/scoped_temp_folder.h"
#include "text/gaiji_file.h"
#include "text/gfont.h"

namespace {

// Runs the built command-line tools through the shell and judges them by exit status and by the
// files they leave, since their output is discarded. The environment variable wins over the
// compiled-in folder when looking for the tools. Each test writes its inputs to a temporary
// folder, builds one file, decodes it and then tries failing calls, where 1 stands for input that
// cannot be used and 2 for an unacceptable command line.
int RunTool(const char* tool, const std::string& arguments) {
    const char* dir = std::getenv("VEMRA_BINARY_DIR");
    const std::string path = std::string(dir ? dir : VEMRA_BINARY_DIR) + "/tools/" + tool;
    // If no shell can be started, the status is -1, which does not count as a normal exit, so the
    // result matches none of the expected 0, 1 and 2.
    const int status = std::system((path + " " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty vector, so a missing output shows up when the reader
// rejects it.
std::vector<uint8_t> Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GlyphTools, GaijiBuildsFromShadesAndDumpsBack) {
    ScopedTempFolder folder;
    const std::string dir = folder.Path().string();
    folder.WriteFile("mark.txt", " .@\n@@\n");
    folder.WriteFile("bad.txt", "abc\n");
    EXPECT_EQ(RunTool("vemra-gaiji", "--help"), 0);
    ASSERT_EQ(RunTool("vemra-gaiji", "build " + dir + "/mark.txt -o " + dir + "/mark.fil"), 0);
    CFile file;
    const std::vector<uint8_t> bytes = Read(folder.Path() / "mark.fil");
    file.OpenView(bytes);
    GaijiBitmap bitmap;
    ASSERT_TRUE(ReadGaiji(file, bitmap));
    EXPECT_EQ(bitmap.width, 3);
    EXPECT_EQ(bitmap.height, 2);
    // The first row, space, dot and at sign, gives 0, 7 and 63. The second row has two at signs
    // and is padded with 0 to the width of 3.
    EXPECT_EQ(bitmap.levels, (std::vector<uint8_t>{0, 28 >> 2, 63, 63, 63, 0}));
    EXPECT_EQ(RunTool("vemra-gaiji", "dump " + dir + "/mark.fil"), 0);
    EXPECT_EQ(RunTool("vemra-gaiji", "name 01 24 24"), 0);

    EXPECT_EQ(RunTool("vemra-gaiji", "build " + dir + "/bad.txt -o " + dir + "/bad.fil"), 1);
    EXPECT_EQ(RunTool("vemra-gaiji", "dump " + dir + "/bad.txt"), 1);
    EXPECT_EQ(RunTool("vemra-gaiji", ""), 2);
    EXPECT_EQ(RunTool("vemra-gaiji", "build " + dir + "/mark.txt"), 2);
    EXPECT_EQ(RunTool("vemra-gaiji", "name 0 24 24"), 2);
}

TEST(GlyphTools, GfontRendersTheTextsCharactersFromTheInstalledFace) {
    ScopedTempFolder folder;
    const std::string dir = folder.Path().string();
    folder.WriteFile("text.txt", "あ。");
    EXPECT_EQ(RunTool("vemra-gfont", "--help"), 0);
    // The quotes keep the face name, which contains a space, one shell argument.
    ASSERT_EQ(RunTool("vemra-gfont", "build --face 'ＭＳ ゴシック' --height 24 --text " + dir + "/text.txt -o " + dir +
                                     "/f.fnt"),
              0);
    CGFont font;
    ASSERT_TRUE(font.OpenBytes(Read(folder.Path() / "f.fnt")));
    EXPECT_EQ(font.GetValue(), 24);
    int32_t left, top, width, height;
    // Measure gets CP932 bytes, while this source's literal is UTF-8.
    font.Measure(platform::Utf8ToCp932("あ"), 0, left, top, width, height);
    EXPECT_EQ(width, 24);
    EXPECT_GT(height, 12);
    EXPECT_GE(top, 0);
    font.Measure("A", 0, left, top, width, height);
    EXPECT_EQ(width, 12);
    EXPECT_EQ(RunTool("vemra-gfont", "list " + dir + "/f.fnt"), 0);

    EXPECT_EQ(RunTool("vemra-gfont", "list " + dir + "/text.txt"), 1);
    EXPECT_EQ(RunTool("vemra-gfont", "build --face X --height 24 --text " + dir + "/missing.txt -o " + dir + "/g.fnt"), 1);
    EXPECT_EQ(RunTool("vemra-gfont", "build --height 24 -o " + dir + "/g.fnt"), 2);
    EXPECT_EQ(RunTool("vemra-gfont", "build --face X --height 0 -o " + dir + "/g.fnt"), 2);
    EXPECT_EQ(RunTool("vemra-gfont", ""), 2);
}

}  // namespace
