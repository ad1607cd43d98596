// The sprite-set source of vemra-sprite: source and file round-trip both
// ways, mistakes are reported by line, and the program's exit codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/file.h"
#include "scene/spm_file.h"
#include "support/scoped_temp_folder.h"
#include "tools/common/sprite_text.h"

namespace {

// The first pattern's part 0 leaves out mode, mirror and alpha, while part 1 states them all, so
// the checks in SourceAndFileRoundTrip depend on these exact lines and numbers.
constexpr const char* kSource = R"(# every statement once
header "SPM1.00"
layers 2
image "System.png"
image "カーソル.png"

pattern
  size 32 16
  hit -2 0 0xFFFFFF 16
  mirror x
  area 0 1 2 3 4
  area 5 0 0 8 8 unused 1 2 3
  part 0 dst 0 0 32 16 src 0 0 32 16
  part 1 dst -4 -4 4 4 src 8 8 16 16 mode blend mirror xy alpha 128 unused 7 8 9
pattern
  size 8 8
  hit 0 0 8 8
  flags 0x30000001
  unused 5 6
  part 0 dst 0 0 8 8 src 0 0 8 8 mode 0x777

animation "cursor" unused 1 2
  frame 4 0 1
  frame 0 1 -1
animation "空"
)";

// gtest's ASSERT macros return without a value and cannot stand in a function that returns
// SpmContent, so a failed parse is recorded and c is still handed back.
SpmContent Parse(const std::string& text) {
    SpmContent c;
    std::vector<SpriteTextError> errors;
    EXPECT_TRUE(ParseSpriteText(text, c, errors));
    for (const SpriteTextError& e : errors) ADD_FAILURE() << "line " << e.line << ": " << e.message;
    return c;
}

SpmContent Read(const std::vector<uint8_t>& bytes) {
    CFile file;
    file.OpenView(bytes);
    SpmContent c;
    EXPECT_TRUE(ReadSpm(file, c));
    return c;
}

TEST(SpriteTextTest, SourceAndFileRoundTrip) {
    const SpmContent parsed = Parse(kSource);
    ASSERT_EQ(parsed.patterns.size(), 2u);
    // Each area sets the bit of its own index: area 0 gives 0x01 and area 5 gives 0x20, together
    // 0x21.
    EXPECT_EQ(parsed.patterns[0].head.areaMask, 0x21);
    EXPECT_EQ(parsed.patterns[0].parts[1].drawFlags, static_cast<int32_t>(0x80 | 0x30000000));
    // Part 0 names no alpha, so 256 is what the parser fills in.
    EXPECT_EQ(parsed.patterns[0].parts[0].alpha, 256);
    // The name is held in Shift-JIS. Its third character ends in byte 0x5C, the code of a
    // backslash, which must survive as part of the name.
    EXPECT_EQ(parsed.imageNames[1], "\x83\x4A\x81\x5B\x83\x5C\x83\x8B.png");

    const std::vector<uint8_t> bytes = WriteSpm(parsed);
    const std::string listing = PrintSpriteText(Read(bytes));
    // The listing builds the same file, and lists itself unchanged.
    const SpmContent again = Parse(listing);
    EXPECT_EQ(WriteSpm(again), bytes);
    EXPECT_EQ(PrintSpriteText(again), listing);
    EXPECT_NE(listing.find("mode blend mirror xy alpha 128 unused 7 8 9"), std::string::npos) << listing;
    EXPECT_NE(listing.find("frame 0 1 -1"), std::string::npos) << listing;
}

TEST(SpriteTextTest, MistakesAreReportedWithTheirLine) {
    const struct {
        const char* source;
        int line;
        const char* says;
    } rows[] = {
        {"size 1 2", 1, "after a pattern"},
        {"pattern\n  part 0 dst 0 0 1 1 src 0 0 1 1", 2, "image 0"},
        {"image \"a\"\npattern\n  part 0 dst 0 0 1 1", 3, "dst and src"},
        {"pattern\n  mirror z", 2, "x, y or xy"},
        {"pattern\n  area 32 0 0 1 1", 2, "0 to 31"},
        {"pattern\n  hit 0 0 1", 2, "number"},
        {"pattern\n  hit 0 0 1 99999999999", 2, "32-bit"},
        {"image \"a\npattern", 1, "quote"},
        {"image a.png", 1, "double quotes"},
        {"animation \"a\"\n  frame 1 3", 2, "pattern 3"},
        {"layers 2\nanimation \"a\"\n  frame 1 0", 3, "one per layer"},
        {"frame 1 0", 1, "after an animation"},
        {"animation \"a\"\nlayers 2", 2, "before the first animation"},
        {"image \"a\"\npattern\n  part 0 dst 0 0 1 1 src 0 0 1 1 mode glow", 3, "unknown mode"},
        {"sprites", 1, "unknown statement"},
        {"pattern extra", 1, "unexpected"},
    };
    for (const auto& row : rows) {
        SpmContent c;
        std::vector<SpriteTextError> errors;
        EXPECT_FALSE(ParseSpriteText(row.source, c, errors)) << row.source;
        // Guards errors[0] below. A failure here leaves the whole test, so later rows are not
        // tried; errors after the first are not checked.
        ASSERT_FALSE(errors.empty()) << row.source;
        EXPECT_EQ(errors[0].line, row.line) << row.source;
        EXPECT_NE(errors[0].message.find(row.says), std::string::npos) << row.source << ": " << errors[0].message;
    }
}

// The environment variable wins over the build-time macro of the same name, even when it is set
// but empty.
std::string Tool() {
    const char* dir = std::getenv("VEMRA_BINARY_DIR");
    return std::string(dir ? dir : VEMRA_BINARY_DIR) + "/tools/vemra-sprite";
}

// std::system returns a wait status, not the exit code itself, so it has to be unpacked; -1 stands
// for a run that did not exit normally. A program the shell cannot find gives 127, which matches
// none of the expected codes.
int RunSprite(const std::string& arguments) {
    const int status = std::system((Tool() + " " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Expected codes: 0 for success, 1 for unusable input or an unknown command, 2 for a missing or
// surplus argument.
TEST(SpriteTextTest, TheProgramBuildsDumpsAndTellsWhatWentWrong) {
    ScopedTempFolder folder;
    const std::string dir = folder.Path().string();
    folder.WriteFile("set.txt", kSource);
    folder.WriteFile("bad.txt", "pattern\n  part 9 dst 0 0 1 1 src 0 0 1 1\n");
    folder.WriteFile("not.spm", "PNG");
    EXPECT_EQ(RunSprite("--help"), 0);
    EXPECT_EQ(RunSprite("build " + dir + "/set.txt"), 0);
    // Reads set.spm, which the build above had to place beside set.txt without being given -o.
    EXPECT_EQ(RunSprite("dump " + dir + "/set.spm -o " + dir + "/listed.txt"), 0);
    EXPECT_EQ(RunSprite("build " + dir + "/listed.txt -o " + dir + "/again.spm"), 0);
    std::ifstream a(folder.Path() / "set.spm", std::ios::binary), b(folder.Path() / "again.spm", std::ios::binary);
    const std::string first((std::istreambuf_iterator<char>(a)), {}), second((std::istreambuf_iterator<char>(b)), {});
    // Two files that failed to open would both read as empty and compare equal, so the first must
    // hold something.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    EXPECT_EQ(RunSprite("build " + dir + "/bad.txt"), 1);
    EXPECT_EQ(RunSprite("dump " + dir + "/not.spm"), 1);
    EXPECT_EQ(RunSprite("dump " + dir + "/missing.spm"), 1);
    EXPECT_EQ(RunSprite("frobnicate"), 1);
    EXPECT_EQ(RunSprite(""), 2);
    EXPECT_EQ(RunSprite("build"), 2);
    EXPECT_EQ(RunSprite("build a.txt b.txt"), 2);
    EXPECT_EQ(RunSprite("dump " + dir + "/set.spm -o"), 2);
}

}  // namespace
