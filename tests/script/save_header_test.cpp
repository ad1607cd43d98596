/*
 * Pins the byte layout of the save header and how the start of a save file is read back. The first
 * tests work in memory: a filled header is encoded, checked at fixed offsets and decoded again,
 * then wrong sizes and save numbers are tried. The fixture tests write real files into a temporary
 * user folder, each from a good FileStart that a table row may spoil, and compare what
 * ReadSaveHeader returns and fills in. SetUp swaps the global thumbnail sizes and user folder and
 * TearDown puts them back, so save paths must be built between the two.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/file.h"
#include "core/game_definition.h"
#include "core/player_settings.h"
#include "script/save_header.h"
#include "support/scoped_temp_folder.h"

namespace {

// Value-initialising first leaves the bytes after each short text zero, which the later memcmp
// counts on. The -1 covers a negative word, and a field not set here encodes as 0.
SaveHeader SampleHeader() {
    SaveHeader h{};
    std::strcpy(h.DisplayText, "\x81\x79\x8D\x73\x82\xAD\x81\x7A");
    std::strcpy(h.SubTitle, "chapter 2");
    std::strcpy(h.SlotText, "slot");
    h.Speaker = 7;
    h.EventIndex = -1;
    h.Year = 2026;
    h.Month = 12;
    h.Day = 19;
    h.Hour = 23;
    h.Minute = 59;
    h.Second = 58;
    return h;
}

// Builds the word from its lowest byte up, whatever the host's byte order: EA 07 00 00 gives
// 0x7EA, which is 2026. The caller must leave four bytes from the offset on, since the indexing
// checks no range.
int32_t WordAt(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{b[at + i]} << (8 * i);
    return static_cast<int32_t>(v);
}

TEST(SaveHeaderTest, FieldsSitAtTheirOffsetsAndRoundTripByteForByte) {
    const SaveHeader h = SampleHeader();
    const SaveHeaderBytes bytes = EncodeSaveHeader(h);
    ASSERT_EQ(bytes.size(), 1188u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), h.DisplayText);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 1024)), "chapter 2");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 1088)), "slot");
    // The texts take 1024 + 64 + 64 = 1152 bytes and nine 4-byte words follow, ending at 1184 + 4
    // = 1188. The word at 1156 is 0 because SampleHeader leaves its field unset.
    const struct {
        size_t at;
        int32_t value;
    } words[] = {{1152, 7}, {1156, 0}, {1160, -1}, {1164, 2026}, {1168, 12},
                 {1172, 19}, {1176, 23}, {1180, 59}, {1184, 58}};
    for (const auto& w : words) EXPECT_EQ(WordAt(bytes, w.at), w.value) << w.at;

    SaveHeader back{};
    ASSERT_TRUE(DecodeSaveHeader(bytes, back));
    EXPECT_EQ(std::memcmp(&back, &h, sizeof h), 0);
    EXPECT_EQ(EncodeSaveHeader(back), bytes);
}

TEST(SaveHeaderTest, StoredTextsWithoutTerminatorsEndInsideTheirFieldsAndOtherSizesAreRefused) {
    // With no zero byte in the input, the decoder itself has to end each text in the last byte of
    // its field, leaving 1024 - 1 and 64 - 1 characters.
    SaveHeaderBytes bytes(1188, 'x');
    SaveHeader h{};
    ASSERT_TRUE(DecodeSaveHeader(bytes, h));
    EXPECT_EQ(std::strlen(h.DisplayText), 1023u);
    EXPECT_EQ(std::strlen(h.SubTitle), 63u);
    EXPECT_EQ(std::strlen(h.SlotText), 63u);

    const SaveHeader before = SampleHeader();
    // Empty, one byte short and one byte over: a refused decode must leave the caller's header
    // exactly as it was.
    for (size_t size : {size_t{0}, size_t{1187}, size_t{1189}}) {
        SaveHeader kept = before;
        EXPECT_FALSE(DecodeSaveHeader(SaveHeaderBytes(size, 1), kept)) << size;
        EXPECT_EQ(std::memcmp(&kept, &before, sizeof kept), 0) << size;
    }
}

TEST(SaveHeaderTest, SaveNumbersNameTheirFilesAndOthersNone) {
    const std::string folder = g_userFolder;
    g_userFolder = "\\user\\";
    // The file number is the save number plus one, padded to three digits. Saves run from 0 to
    // 118, and a number outside that range gives an empty path.
    EXPECT_EQ(SaveFilePath(0), "\\user\\Save\\Save001.dat");
    EXPECT_EQ(SaveFilePath(98), "\\user\\Save\\Save099.dat");
    EXPECT_EQ(SaveFilePath(118), "\\user\\Save\\Save119.dat");
    EXPECT_EQ(SaveFilePath(-1), "");
    EXPECT_EQ(SaveFilePath(119), "");
    g_userFolder = folder;
}

// A save file's start as the writer lays it out, with parts to spoil.
struct FileStart {
    uint32_t version = kSaveVersion;
    int64_t checkDelta = 0;
    std::vector<uint8_t> header;
    std::vector<Pixel32> small, large;
    size_t cut = SIZE_MAX;  // bytes kept
};

class SaveHeaderFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        sides_ = g_gameDef.ThumbnailSize;
        folder_ = g_userFolder;
        g_gameDef.ThumbnailSize = {4, 3, 8, 6};
        g_userFolder = temp_.EnginePath() + "\\";
        std::filesystem::create_directories(temp_.Path() / "Save");
    }
    void TearDown() override {
        g_gameDef.ThumbnailSize = sides_;
        g_userFolder = folder_;
    }
    static std::vector<Pixel32> Pixels(size_t n, Pixel32 seed) {
        std::vector<Pixel32> p(n);
        // Neighbouring pixels differ, so an image read one pixel off does not compare equal.
        for (size_t i = 0; i < n; ++i) p[i] = seed + static_cast<Pixel32>(i) * 0x01010101u;
        return p;
    }
    FileStart Good() const {
        FileStart f;
        f.header = EncodeSaveHeader(SampleHeader());
        // 12 and 48 are 4 x 3 and 8 x 6, the thumbnail sides SetUp puts into g_gameDef.
        f.small = Pixels(12, 0xFF000000u);
        f.large = Pixels(48, 0x80102030u);
        return f;
    }
    void WriteSlot(int32_t number, const FileStart& f) {
        const std::string path = SaveFilePath(number);
        {
            // The inner scope destroys the CFile before resize_file shortens the file on disk.
            CFile file;
            ASSERT_TRUE(file.Open(path, FileMode::Write));
            uint8_t word[4];
            auto put = [&](uint32_t v) {
                for (int b = 0; b < 4; ++b) word[b] = static_cast<uint8_t>(v >> (8 * b));
                file.Write(word, 4);
            };
            put(f.version);
            put(static_cast<uint32_t>(SaveCheckWord() + f.checkDelta));
            file.WriteArray(f.header);
            file.WriteArray(f.small);
            file.WriteArray(f.large);
            ASSERT_TRUE(file.Flush());
        }
        if (f.cut != SIZE_MAX) std::filesystem::resize_file(temp_.Path() / "Save" / "Save001.dat", f.cut);
    }
    ScopedTempFolder temp_;
    std::array<int32_t, 4> sides_{};
    std::string folder_;
};

TEST_F(SaveHeaderFileTest, AWholeStartGivesTheHeaderAndBothThumbnails) {
    const FileStart f = Good();
    WriteSlot(0, f);
    EXPECT_EQ(ReadSaveHeader(0, nullptr, nullptr, nullptr), 1);
    SaveHeader h{};
    std::vector<Pixel32> small, large;
    ASSERT_EQ(ReadSaveHeader(0, &h, &small, &large), 1);
    EXPECT_EQ(EncodeSaveHeader(h), f.header);
    EXPECT_EQ(small, f.small);
    EXPECT_EQ(large, f.large);

    // With no file the header is still touched: Speaker goes from 5 to -1. A file that exists but
    // is refused leaves it alone, as the 42 in the next test shows.
    SaveHeader missing{};
    missing.Speaker = 5;
    EXPECT_EQ(ReadSaveHeader(1, &missing, &small, &large), -1);
    EXPECT_EQ(missing.Speaker, -1);
    EXPECT_EQ(ReadSaveHeader(119, nullptr, nullptr, nullptr), -1);
}

TEST_F(SaveHeaderFileTest, DamagedStartsAreRefusedOrReadAsFarAsTheyHold) {
    struct Row {
        const char* what;
        void (*spoil)(FileStart&);
        int32_t result;
        bool headerRead, smallRead, largeRead;
    };
    // Version and check word take 4 bytes each, so a cut at 6 splits the check word and gives 0,
    // while a cut at 8 keeps both and gives 1 with nothing else read. A part of the wrong size is
    // dropped alone: a 1000-byte header still lets both thumbnails through.
    const Row rows[] = {
        {"another version", [](FileStart& f) { f.version = 99; }, 0, false, false, false},
        {"another check word", [](FileStart& f) { f.checkDelta = 1; }, 0, false, false, false},
        {"cut inside the check word", [](FileStart& f) { f.cut = 6; }, 0, false, false, false},
        {"cut after the check word", [](FileStart& f) { f.cut = 8; }, 1, false, false, false},
        {"a header of another size", [](FileStart& f) { f.header.resize(1000); }, 1, false, true, true},
        {"a small thumbnail of another size", [](FileStart& f) { f.small.resize(11); }, 1, true, false, true},
        {"no thumbnails", [](FileStart& f) { f.small.clear(); f.large.clear(); }, 1, true, false, false},
        {"a large thumbnail far too big", [](FileStart& f) { f.large.assign(100000, 0); }, 1, true, true, false},
    };
    for (const Row& row : rows) {
        FileStart f = Good();
        row.spoil(f);
        WriteSlot(0, f);
        SaveHeader h{};
        h.Speaker = 42;
        // Each image starts with one pixel, so a size of 0 afterwards proves that the read emptied
        // it. For a result of 0 the sizes are left unchecked.
        std::vector<Pixel32> small{1}, large{1};
        EXPECT_EQ(ReadSaveHeader(0, &h, &small, &large), row.result) << row.what;
        EXPECT_EQ(h.Speaker, row.headerRead ? 7 : 42) << row.what;
        if (row.result == 1) {
            EXPECT_EQ(small.size(), row.smallRead ? 12u : 0u) << row.what;
            EXPECT_EQ(large.size(), row.largeRead ? 48u : 0u) << row.what;
        }
    }
}

}  // namespace
