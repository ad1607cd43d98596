// Player files whose stored lengths claim far more than a play can hold,
// made by the engine's own writers: the read marks, a save's header and a
// save's pixel copies. Each is refused or cut before its memory is taken.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/file.h"
#include "core/game_definition.h"
#include "core/replacing_write.h"
#include "script/decode.h"
#include "script/game_state.h"
#include "script/read_mark_store.h"
#include "script/save_file.h"
#include "script/save_header.h"
#include "support/scoped_temp_folder.h"
#include "heap_meter.h"

namespace {

constexpr size_t kMB = size_t{1} << 20;

// Swaps the global thumbnail sizes for tiny ones and puts the old value back after each test,
// since g_gameDef is shared by the whole test program. TearDown also runs after a failed
// assertion, so later tests don't see the small sizes.
class HostilePlayerFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        sides_ = g_gameDef.ThumbnailSize;
        g_gameDef.ThumbnailSize = {4, 3, 8, 6};
    }
    void TearDown() override { g_gameDef.ThumbnailSize = sides_; }

    // Writes a file with `write` and opens it for reading.
    void Make(CFile& file, const std::function<void(CFile&)>& write) {
        const std::string path = folder_.EnginePath() + "\\file.dat";
        ASSERT_TRUE(WriteFileReplacing(path, [&](CFile& f) {
            write(f);
            return true;
        }));
        // A failed ASSERT leaves only Make, not the test that called it. The caller then goes on
        // with a file that isn't open.
        ASSERT_TRUE(file.Open(path, FileMode::Read));
    }

    ScopedTempFolder folder_;
    std::array<int32_t, 4> sides_{};
};

// Writes the low byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02 01.
void PutWord(CFile& file, uint32_t word) {
    const uint8_t b[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                          static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
    file.Write(b, 4);
}

// One record as the store writes it, its arrays of zeros.
void PutRecord(CFile& file, const std::string& name, const std::vector<uint8_t>& flags, size_t choices) {
    // The length takes in the NUL after the name, which c_str() guarantees.
    file.Write(name.c_str(), static_cast<uint32_t>(name.size() + 1));
    file.WriteArray(flags);
    file.WriteArray(std::vector<ChoiceRecord>(choices, ChoiceRecord{}));
}

TEST_F(HostilePlayerFilesTest, ReadMarksBeyondWhatScriptsHoldAreNotInflated) {
    const std::vector<uint8_t> honest(100, 1);
    // As many flags as one script may have, so each such record is acceptable alone and only their
    // sum can break the budget.
    const std::vector<uint8_t> wholeScript(static_cast<size_t>(CDecode::kMaxBlockCount), 1);
    struct Row {
        const char* name;
        std::function<void(CFile&)> records;
        // Records expected to survive. In the first two rows "a.bin" is valid and "b.bin" is not,
        // so one stays.
        size_t kept;
        size_t peak;
    };
    const Row rows[] = {
        {"a script with more marks than blocks",
         [&](CFile& f) {
             PutRecord(f, "a.bin", honest, 2);
             PutRecord(f, "b.bin", std::vector<uint8_t>(16 * kMB, 1), 0);
         },
         1, 2 * kMB},
        {"a script with more choices than blocks",
         [&](CFile& f) {
             PutRecord(f, "a.bin", honest, 2);
             // One choice more than the block limit, with honest flags, so only the length of the
             // choices can cause the refusal.
             PutRecord(f, "b.bin", honest, static_cast<size_t>(CDecode::kMaxBlockCount) + 1);
         },
         1, 2 * kMB},
        {"scripts together beyond the budget",
         [&](CFile& f) {
             for (int i = 0; i < 66; ++i) PutRecord(f, "s" + std::to_string(i) + ".bin", wholeScript, 0);
         },
         ReadMarkStore::kMaxMemoryBytes / CDecode::kMaxBlockCount - 1, ReadMarkStore::kMaxMemoryBytes + 8 * kMB},
    };
    // The peak limits tell a refusal before inflating from one after it: the first row's flags
    // alone would take 16 MB, against a limit of 2 MB.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CFile file;
        Make(file, [&](CFile& f) {
            PutWord(f, ReadMarkStore::kVersion);
            row.records(f);
        });
        std::vector<ScriptReadRecord> read;
        bool ok = true;
        // Only the reading is measured. Building the 16 MB arrays and writing them happens in
        // Make, outside the meter.
        const RunCost cost = MeasureRun([&] { ok = ReadMarkStore::ReadRecords(file, read); });
        EXPECT_FALSE(ok);
        EXPECT_EQ(read.size(), row.kept) << "the records before the damage stay";
        EXPECT_LT(cost.peakBytes, row.peak);
        EXPECT_LT(cost.seconds, kHostileLoadSeconds);
    }
}

TEST_F(HostilePlayerFilesTest, ASaveStartClaimingMoreThanAHeaderAndThumbnailsIsNotInflated) {
    CFile file;
    Make(file, [](CFile& f) {
        PutWord(f, kSaveVersion);
        PutWord(f, SaveCheckWord());
        // Sixteen times the 1 MB allowed below, so inflating even one of the three arrays would
        // break the memory limit.
        const std::vector<uint8_t> claim(16 * kMB, 'x');
        for (int part = 0; part < 3; ++part) f.WriteArray(claim);
    });
    SaveHeader header{};
    // Starting values that show what the reader touched: 77 has to survive, while the one-pixel
    // vectors have to come back empty.
    header.Speaker = 77;
    std::vector<Pixel32> small = {1}, large = {1};
    int32_t result = 0;
    const RunCost cost = MeasureRun([&] { result = ReadSaveHeaderFrom(file, &header, &small, &large); });
    EXPECT_EQ(result, 1) << "the version and the check word are right";
    EXPECT_EQ(header.Speaker, 77) << "a header of another size leaves it alone";
    EXPECT_TRUE(small.empty());
    EXPECT_TRUE(large.empty());
    EXPECT_LT(cost.peakBytes, kMB);
    EXPECT_LT(cost.seconds, kHostileLoadSeconds);
}

// The live part and two snapshots, each with two copies of 512 x 512.
SaveFile SaveWithCopies() {
    SaveFile save;
    auto copies = [](GameState& state, ImageCopyArray& out) {
        for (size_t n : {3u, 9u}) {
            state.ScriptObjects[n].Width = 512;
            state.ScriptObjects[n].Height = 512;
            out[n].assign(512 * 512, 0xFF000000u | static_cast<Pixel32>(n));
        }
    };
    save.state = std::make_unique<GameState>();
    ClearGameState(*save.state, 640, 480);
    copies(*save.state, save.imageCopies);
    for (int i = 0; i < 2; ++i) {
        Snapshot& s = save.snapshots.emplace_back();
        // Copied after the live state got its object sizes, so each snapshot already has 512 x 512
        // for objects 3 and 9. The pixels lie outside GameState, and the call below fills them for
        // the snapshot.
        s.state = std::make_unique<GameState>(*save.state);
        copies(*s.state, s.imageCopies);
    }
    return save;
}

TEST_F(HostilePlayerFilesTest, ASavesPixelCopiesTogetherStayWithinOneBudget) {
    const SaveFile save = SaveWithCopies();
    CFile file;
    Make(file, [&](CFile& f) { WriteSaveFile(f, PartsOf(save)); });
    // Three parts with two copies each, counted in pixels: 1,572,864.
    const int64_t all = 6 * 512 * 512;
    struct Row {
        const char* name;
        int64_t budget;
        bool read;
    } rows[] = {
        {"every copy within the budget", all, true},
        {"one pixel short: refused in the last snapshot", all - 1, false},
        {"refused in the first snapshot, each part alone within it", 3 * 512 * 512, false},
    };
    // A running total decides each row. With room for three copies, the live part uses two and the
    // first snapshot's first copy uses the third, so its second copy is refused, though no part
    // alone needs more than two.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one open file, so each has to start again from its beginning.
        file.SetPosition(0);
        SaveFile back;
        bool read = false;
        const RunCost cost = MeasureRun([&] { read = ReadSaveFile(file, back, SaveFileLimits{2, 100, row.budget}); });
        EXPECT_EQ(read, row.read);
        // Memory for the copies read, never for one beyond the budget.
        EXPECT_LT(cost.peakBytes, static_cast<size_t>(row.budget) * sizeof(Pixel32) + 8 * kMB);
        EXPECT_LT(cost.seconds, kHostileLoadSeconds);
    }
}

}  // namespace
