// Reading ".spm" files: the header check, hit areas and 24-bit hit values,
// frame timing, and files that end early or whose counts and indices claim
// more than the bytes hold.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file.h"
#include "scene/anime.h"
#include "scene/spm_file.h"
#include "spm_fixture.h"
#include "support/scoped_temp_folder.h"

namespace {

using spm_fixture::Load;
using spm_fixture::LoadBytes;

// Stores v little-endian over four existing bytes; the vector never grows, so at + 3 must be
// inside it. The cast to unsigned makes the shift of a negative value bring in zeros: -1 becomes
// FF FF FF FF.
void PutInt(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

TEST(SpmReaderTest, OnlyTheFirstThreeHeaderCharactersCount) {
    const struct {
        const char* header;
        bool loads;
    } rows[] = {{"SPM", true}, {"SPM2.00", true}, {"SP", false}, {"", false}, {"spm", false}, {"XSPM", false}};
    for (const auto& row : rows) {
        SpmContent c = spm_fixture::Patterns(1);
        c.header = row.header;
        const auto anime = LoadBytes(WriteSpm(c));
        EXPECT_EQ(anime != nullptr, row.loads) << '"' << row.header << '"';
        if (anime) {
            // The longer header "SPM2.00" must still lead to the right pattern count, so the
            // fields after it are found wherever the header ends.
            EXPECT_EQ(anime->GetPatternCount(), 1);
        }
    }
}

TEST(SpmReaderTest, HitAreasFollowTheMaskBits) {
    SpmContent c = spm_fixture::Patterns(3);
    // 0x5 has bits 0 and 2 set, so only slots 0 and 2 carry data. The list still needs all 32
    // slots, since a slot's index is its bit number.
    c.patterns[1].head.areaMask = 0x5;
    c.patterns[1].areas.resize(32);
    c.patterns[1].areas[0] = SpmHitArea{0, 1, 2, 3, 4, 0, 0};
    c.patterns[1].areas[2] = SpmHitArea{0, 5, 6, 7, 8, 0, 0};
    c.patterns[2].head.areaMask = 0x2;  // slot 0 stays zero: no hit rectangle
    c.patterns[2].areas.resize(32);
    c.patterns[2].areas[1] = SpmHitArea{0, 1, 1, 9, 9, 0, 0};
    const auto anime = Load(c);
    ASSERT_TRUE(anime);

    EXPECT_TRUE(anime->GetSpmPattern(0).areas.empty());
    EXPECT_FALSE(anime->HasHitRect(0));
    EXPECT_FALSE(anime->HitRectContains(0, 1, 1, 0, 0));

    const SpmPattern& p = anime->GetSpmPattern(1);
    ASSERT_EQ(p.areas.size(), 32u);
    EXPECT_EQ(p.areas[0].left, 1);
    EXPECT_EQ(p.areas[2].bottom, 8);
    // A slot whose bit is clear reads back as zeros instead of taking its neighbour's values.
    for (size_t j : {1u, 3u, 31u}) EXPECT_EQ(p.areas[j].right, 0) << j;
    Rect r;
    ASSERT_TRUE(anime->GetHitRect(1, r));
    EXPECT_EQ(r, (Rect{1, 2, 3, 4}));
    // The last two arguments are the drawing origin: (11, 22) less (10, 20) is (1, 2), the
    // inclusive top left corner. Below, 13 - 10 = 3 is the right edge, which lies outside.
    EXPECT_TRUE(anime->HitRectContains(1, 11, 22, 10, 20));
    EXPECT_FALSE(anime->HitRectContains(1, 13, 22, 10, 20));

    EXPECT_FALSE(anime->HasHitRect(2));
    // The pattern after a masked one is read at the right place.
    EXPECT_EQ(anime->GetPatternHeight(2), 12);
}

// Bit 23 is the sign and the top byte is ignored: 0x00800000 reads as -8388608, while 0xFF000005
// reads as 5.
TEST(SpmReaderTest, HitValuesAreTheirLow24BitsSigned) {
    const struct {
        int32_t stored, read;
    } rows[] = {{0x00FFFFFF, -1}, {0x007FFFFE, 8388606}, {0x00800000, -8388608}, {int32_t(0xFF000005), 5}, {-3, -3}};
    for (const auto& row : rows) {
        SpmContent c = spm_fixture::Patterns(1);
        c.patterns[0].head.hitLeft = row.stored;
        // The largest positive 24-bit value, 8388607, keeps the right edge beyond every left edge
        // in the table; the row 8388606 leaves a rectangle one pixel wide.
        c.patterns[0].head.hitRight = 0x7FFFFF;
        const auto anime = Load(c);
        ASSERT_TRUE(anime);
        EXPECT_EQ(anime->GetPatternRect(0, 10, 0).left, row.read + 10) << std::hex << row.stored;
        EXPECT_EQ(anime->PatternContains(0, row.read + 10, 0, 10, 0), true) << std::hex << row.stored;
        EXPECT_EQ(anime->PatternContains(0, row.read + 9, 0, 10, 0), false) << std::hex << row.stored;
    }
    const auto anime = Load(spm_fixture::Patterns(1));
    // With one pattern, -1 and 1 lie just outside the valid indices; both answer false.
    EXPECT_FALSE(anime->PatternContains(-1, 0, 0, 0, 0));
    EXPECT_FALSE(anime->PatternContains(1, 0, 0, 0, 0));
}

TEST(SpmReaderTest, FramesShowForDurationPlusOneTicks) {
    // Each pair is a duration and a pattern. Row 0 lasts (0 + 1) + (1 + 1) + (2 + 1) = 6 ticks,
    // row 1 has no frames and row 2 starts with a negative duration.
    SpmContent c = spm_fixture::Patterns(4);
    c.animations = {spm_fixture::Row({{0, 1}, {1, 2}, {2, 3}}), spm_fixture::Row({}),
                    spm_fixture::Row({{-5, 0}, {0, 2}})};
    const auto anime = Load(c);
    ASSERT_TRUE(anime);
    EXPECT_EQ(anime->GetAnimationLength(0), 6);
    const int32_t frameAt[] = {0, 1, 1, 2, 2, 2};
    for (int32_t t = 0; t < 6; ++t) {
        EXPECT_EQ(anime->GetFrameAt(0, t), frameAt[t]) << t;
        // AdvanceAnimation writes the new time back through its reference, so it gets a copy and
        // the loop counter stays intact. A step of 0 only looks up the pattern, which in this row
        // is the frame number plus 1.
        int32_t time = t;
        EXPECT_EQ(anime->AdvanceAnimation(0, time, 0, true), frameAt[t] + 1) << t;
    }
    int32_t time = 5;
    // Looping, 5 + 1 reaches the length 6 and wraps to 0. Without looping, the same step below
    // stays on the last tick, 5, and its pattern 3.
    EXPECT_EQ(anime->AdvanceAnimation(1, time, 0, true), 1);
    EXPECT_EQ(time, 0);
    time = 5;
    EXPECT_EQ(anime->AdvanceAnimation(1, time, 0, false), 3);
    EXPECT_EQ(time, 5);
    EXPECT_TRUE(anime->IsLastFrame(5, 0));
    time = 2;
    // 2 - 9 = -7 is wrapped by the length 6 to -1, as the C++ remainder does, and not to 5.
    EXPECT_EQ(anime->AdvanceAnimation(-9, time, 0, true), 1);  // a negative time shows frame 0
    EXPECT_EQ(time, -1);

    EXPECT_EQ(anime->GetFramePattern(0, 1), -1);
    time = 3;
    // An animation without frames returns -1 and leaves the caller's time alone; there is no
    // length to wrap by.
    EXPECT_EQ(anime->AdvanceAnimation(1, time, 1, true), -1);
    EXPECT_EQ(time, 3);
    EXPECT_EQ(anime->GetAnimationLength(7), 0);

    // A duration below -1 gives its frame no time instead of a negative one.
    EXPECT_EQ(anime->GetAnimationLength(2), 1);
    time = 0;
    // The first frame takes no ticks, so time 0 already belongs to the second one, which names
    // pattern 2.
    EXPECT_EQ(anime->AdvanceAnimation(0, time, 2, true), 2);
    // The height is that of pattern 1, which the first frame shows, not that of the tallest
    // pattern in the row.
    EXPECT_EQ(anime->GetAnimationHeight(0), 11);
}

TEST(SpmReaderTest, FileEndingEarlyReadsItsMissingFieldsAsZero) {
    SpmContent c = spm_fixture::Patterns(2);
    c.patterns[1].parts.push_back(spm_fixture::Part(0, {0, 0, 4, 4}, {0, 0, 4, 4}));
    c.imageNames = {"a.png", "b.png"};
    c.animations = {spm_fixture::Row({{3, 1}, {4, 0}})};
    const std::vector<uint8_t> whole = WriteSpm(c);
    ASSERT_TRUE(LoadBytes(whole));
    // Every cut loads and never shows more than the whole file holds.
    for (size_t n = 4; n < whole.size(); ++n) {
        // Cuts start at 4 bytes, the header with its terminator, because a shorter one would fail
        // the header check instead of reading zeros.
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        const auto anime = LoadBytes(cut);
        ASSERT_TRUE(anime) << n;
        EXPECT_LE(anime->GetPatternCount(), 2) << n;
        EXPECT_LE(anime->GetImageCount(), 2) << n;
        EXPECT_LE(anime->GetAnimationCount(), 1) << n;
        for (int32_t p = 0; p < anime->GetPatternCount(); ++p) EXPECT_LE(anime->GetSpmPattern(p).parts.size(), 1u);
    }
    // Cut inside the first pattern's head: one pattern, its height 0.
    const std::vector<uint8_t> early(whole.begin(), whole.begin() + 4 + 4 + 8);
    const auto anime = LoadBytes(early);
    ASSERT_TRUE(anime);
    // The stored count is 2, but the bytes end within the first head, so no second pattern is
    // made. The 8 head bytes hold the part count and the width, which is why the width survives.
    ASSERT_EQ(anime->GetPatternCount(), 1);
    EXPECT_EQ(anime->GetPatternWidth(0), 10);
    EXPECT_EQ(anime->GetPatternHeight(0), 0);
    EXPECT_EQ(anime->GetAnimationCount(), 0);
}

TEST(SpmReaderTest, CountsAndIndicesBeyondTheFileAreRefused) {
    SpmContent c = spm_fixture::Patterns(1);
    c.patterns[0].parts.push_back(spm_fixture::Part(0, {0, 0, 4, 4}, {0, 0, 4, 4}));
    c.imageNames = {"a.png"};
    c.animations = {spm_fixture::Row({{0, 0}, {0, 5}, {0, -7}})};
    const std::vector<uint8_t> good = WriteSpm(c);
    // Header, pattern count, pattern head, part, image count, "a.png".
    const size_t patternCount = 4, partCount = 8, layers = 4 + 4 + 44 + 56 + 4 + 6;
    // Guards the hand-computed offset 118: if the record layout changed, the rows below would
    // overwrite some other field and prove nothing.
    ASSERT_EQ(good[layers], 1);

    const struct {
        const char* name;
        size_t at;
        int32_t value;
    } rows[] = {
        {"pattern count", patternCount, INT32_MAX},
        {"negative pattern count", patternCount, -1},
        {"part count", partCount, INT32_MAX},
        {"layers per frame", layers, INT32_MAX},
        {"negative layers per frame", layers, INT32_MIN},
    };
    for (const auto& row : rows) {
        std::vector<uint8_t> bytes = good;
        PutInt(bytes, row.at, row.value);
        const auto anime = LoadBytes(bytes);
        // A bad count does not fail the load; the file still opens with whatever its bytes can
        // back.
        ASSERT_TRUE(anime) << row.name;
        // No record is made for bytes the file does not have.
        EXPECT_LE(anime->GetPatternCount(), static_cast<int32_t>(bytes.size() / 44)) << row.name;
        size_t indices = 0;
        for (const SpmAnimation& a : anime->GetAnimations())
            for (const SpmFrame& f : a.frames) indices += f.patterns.size();
        // An index takes four bytes in the file, so the total over all frames cannot exceed a
        // quarter of its size.
        EXPECT_LE(indices, bytes.size() / 4) << row.name;
    }

    const auto anime = LoadBytes(good);
    ASSERT_TRUE(anime);
    // Frames may name only patterns that exist.
    EXPECT_EQ(anime->GetFramePattern(0, 0), 0);
    // Only pattern 0 exists, so the stored 5 and -7 both become -1, while their frames stay in the
    // animation.
    EXPECT_EQ(anime->GetFramePattern(1, 0), -1);
    EXPECT_EQ(anime->GetFramePattern(2, 0), -1);
    EXPECT_EQ(anime->GetAnimationHeight(0), 10);
}

TEST(SpmReaderTest, ImageNamesStayInsideTheGameFolders) {
    const struct {
        const char* stored;
        bool kept;
    } rows[] = {
        {"a.png", true},          {"sub\\a.png", true},      {"a..b.png", true},     {"..a.png", true},
        {"..\\a.png", false},     {"sub\\..\\..\\a", false}, {"sub/../a", false},     {"\\etc\\a.png", false},
        {"/etc/a.png", false},    {"C:\\a.png", false},      {"..", false},
        // The second byte of a double-byte character is no separator.
        {"\x95\x5C..\\a.png", true},
    };
    for (const auto& row : rows) {
        SpmContent c = spm_fixture::Patterns(1);
        c.imageNames = {row.stored};
        const auto anime = Load(c);
        ASSERT_TRUE(anime);
        // A refused name is emptied but its entry stays in the list. Only a path component that is
        // exactly ".." is refused, so "a..b.png" passes.
        EXPECT_EQ(anime->GetImages()[0].name.empty(), !row.kept) << row.stored;
    }
}

TEST(SpmReaderTest, ALooseFileNamesItsImagesInItsOwnFolder) {
    ScopedTempFolder folder;
    SpmContent c = spm_fixture::Patterns(1);
    c.imageNames = {"pic.png"};
    const std::vector<uint8_t> bytes = WriteSpm(c);
    const std::string text(bytes.begin(), bytes.end());
    folder.WriteFile("set.spm", text);
    folder.WriteFile("a/set.spm", text);
    folder.WriteFile("ab/set.spm", text);

    const std::filesystem::path before = std::filesystem::current_path();
    // The relative names below resolve against the working directory. It belongs to the whole
    // process, so it is put back at the end, before the temporary folder goes.
    std::filesystem::current_path(folder.Path());
    const struct {
        const char* name;
        const char* image;
    } rows[] = {
        {"set.spm", "pic.png"},
        {"ab\\set.spm", "ab\\pic.png"},
        // A one-letter folder keeps its backslash.
        {"a\\set.spm", "a\\pic.png"},
    };
    for (const auto& row : rows) {
        CAnime anime;
        ASSERT_TRUE(anime.Load(nullptr, nullptr, row.name)) << row.name;
        EXPECT_EQ(anime.GetImages()[0].name, row.image) << row.name;
    }
    CAnime absolute;
    // The file was written as set.spm and is asked for in capitals; the load must find it, and the
    // name it reports ends in lower case.
    ASSERT_TRUE(absolute.Load(nullptr, nullptr, folder.EnginePath() + "\\a\\SET.spm"));
    EXPECT_EQ(absolute.GetImages()[0].name, folder.EnginePath() + "\\a\\pic.png");
    EXPECT_EQ(absolute.GetName().substr(absolute.GetName().size() - 7), "set.spm");
    CAnime missing;
    EXPECT_FALSE(missing.Load(nullptr, nullptr, "nothing.spm"));
    std::filesystem::current_path(before);
}

}  // namespace
