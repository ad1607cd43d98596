/*
 * Tests writing, reading and loading of save files. Most tests build a SaveFile with Sample(),
 * turn it into bytes with Encode(), perhaps spoil it, and then either Decode() it or put it in a
 * slot and call LoadSave on the main object. Others go the opposite way: they set up the live
 * play, call WriteSave and read the header back. The live play is held in globals such as
 * g_gameState, BacklogList, RewindSnapshots and ObjectImageCopies, so the fixture and the tests
 * put back the settings they change. The last two tests kill a saving child process at random
 * moments to show that a slot always stays loadable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/file.h"
#include "core/game_definition.h"
#include "core/player_settings.h"
#include "core/replacing_write.h"
#include "core/user_settings.h"
#include "script/field_text.h"
#include "script/object_image_copies.h"
#include "script/replay_log.h"
#include "script/rewind_history.h"
#include "script/save_file.h"
#include "script/save_header.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface.h"
#include "platform/fake/fake_glyph_outlines.h"
#include "scene/object_layer.h"
#include "scene/scene_handles.h"
#include "sysui/system_ui.h"
#include "text/message_handles.h"
#include "text/string_object.h"
#include "text/text_kind.h"
#include "core/text_size_table.h"
#include "script_world.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Fixed non-zero values in the other fields, so that a field dropped on the way through the file
// shows up in a comparison.
BacklogEntry Entry(const char* text, int32_t snapshotId) {
    BacklogEntry e;
    e.character = 2;
    e.picture = 5;
    e.snapshotId = snapshotId;
    e.commandCounter = 7;
    SetFieldText(e.text, text);
    return e;
}

// A snapshot whose block is the live one with its own id and variable.
Snapshot MakeSnapshot(int32_t id) {
    Snapshot s;
    s.state = std::make_unique<GameState>(g_gameState);
    s.state->SnapshotId = id;
    // Tied to the id, so mixed-up snapshots can be told apart: snapshot 2 has 20 here and the
    // replay log {2, 3, -2}, the negative value testing the sign as well.
    s.state->GameVariables[1] = id * 10;
    s.backlog.push_back(Entry("before", id));
    s.replayLog = {id, id + 1, -id};
    s.state->ScriptObjects[4].Attribute = 0;
    // A pixel copy must match the size in its record or the reader refuses the save: 1 x 2 here,
    // hence the two pixels below.
    s.state->ScriptObjects[4].Width = 1;
    s.state->ScriptObjects[4].Height = 2;
    s.imageCopies[4] = {0xFF000000u + static_cast<Pixel32>(id), 0x12345678u};
    return s;
}

class SaveFileTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        // The globals outlive a test, so their values are taken before the lines below change
        // them, and TearDown puts them back.
        sides_ = g_gameDef.ThumbnailSize;
        settings_ = g_userSettings;
        // 4 x 3 and 8 x 6, that is 12 and 48 pixels; Sample() fills its thumbnails to these
        // counts.
        g_gameDef.ThumbnailSize = {4, 3, 8, 6};
        g_userSettings.RewindDepth = 3;
        g_userSettings.BacklogMaxLines = 200;
        g_settings[SettingId::LoadingIcon] = 0;
        g_userFolder = folder_.EnginePath() + "\\";
        std::filesystem::create_directories(folder_.Path() / "Save");
    }
    void TearDown() override {
        g_gameDef.ThumbnailSize = sides_;
        g_userSettings = settings_;
        g_userFolder.clear();
        ScriptWorld::TearDown();
    }

    // A save with something in every part.
    static SaveFile Sample(int snapshots) {
        SaveFile f;
        std::strcpy(f.header.DisplayText, "\x81\x79\x8D\x73\x82\xAD\x81\x7A");
        f.header.Speaker = 3;
        f.header.Year = 2026;
        f.smallThumbnail.assign(12, 0xFF102030u);
        // Each pixel differs from the others, so a shifted or reordered thumbnail cannot compare
        // equal.
        for (size_t i = 0; i < 48; ++i) f.largeThumbnail.push_back(0x80000000u + static_cast<Pixel32>(i));
        f.state = std::make_unique<GameState>(g_gameState);
        f.state->GameVariables[0] = 1234;
        SetFieldText(f.state->CurrentScriptName, "start.bin");
        ScriptObjectRecord& copyRecord = f.state->ScriptObjects[3];
        copyRecord.Attribute = 0;
        copyRecord.Width = 3;
        copyRecord.Height = 2;
        // Six pixels for the 3 x 2 record set above. Several tests change this copy and its record
        // together, or only one of them to get a refusal.
        f.imageCopies[3] = {1, 2, 3, 4, 5, 6};
        f.backlog.push_back(Entry("first line", 1));
        f.backlog.push_back(Entry("second line", -1));
        // Ids run from 1 upwards, oldest first, the order in which the history holds them.
        for (int i = 1; i <= snapshots; ++i) f.snapshots.push_back(MakeSnapshot(i));
        return f;
    }

    // Slots count from 0 but file names from 1: slot 0 is Save001.dat and slot 118 is Save119.dat.
    static std::filesystem::path HostPath(int32_t number) {
        char name[32];
        std::snprintf(name, sizeof name, "Save%03d.dat", number + 1);
        return std::filesystem::path("Save") / name;
    }
    Bytes FileBytes(int32_t number) const {
        std::ifstream in(folder_.Path() / HostPath(number), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void PutBytes(int32_t number, const Bytes& bytes) const {
        folder_.WriteFile(HostPath(number).generic_string(), std::string(bytes.begin(), bytes.end()));
    }
    // Goes through the real writer and a real file, so the bytes are what a player's slot would
    // hold. Slot 118 serves as scratch space and is overwritten by each call; no test here keeps a
    // save of its own there.
    static Bytes Encode(const SaveFile& save) {
        const std::string path = SaveFilePath(118);
        EXPECT_TRUE(WriteFileReplacing(path, [&](CFile& f) { return WriteSaveFile(f, PartsOf(save)); }));
        CFile file;
        file.Open(path, FileMode::Read);
        Bytes bytes(file.Size());
        file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
        return bytes;
    }
    // The default of 3 snapshots equals the rewind depth from SetUp. A test that expects more to
    // come back has to pass its own limit.
    static bool Decode(const Bytes& bytes, SaveFile& out, size_t snapshots = 3) {
        CFile file;
        file.OpenView(bytes);
        return ReadSaveFile(file, out, SaveFileLimits{snapshots, 10000, ImageCopyPixelBudget()});
    }

    // The running play, marked so that a refused load shows it untouched.
    void MarkLivePlay() {
        // These values differ from Sample()'s, so even a load that replaced only one part before
        // it was refused would show in ExpectLivePlay().
        g_gameState.GameVariables[0] = 777;
        BacklogList.assign(1, Entry("live", 0));
        RewindSnapshots.clear();
        RewindSnapshots.push_back(MakeSnapshot(50));
        ObjectImageCopies[9] = {42};
    }
    // A failed ASSERT leaves only this function; the row loop of the caller carries on, and the
    // text passed in names the row.
    void ExpectLivePlay(const char* what) const {
        EXPECT_EQ(g_gameState.GameVariables[0], 777) << what;
        ASSERT_EQ(BacklogList.size(), 1u) << what;
        EXPECT_STREQ(BacklogList[0].text, "live") << what;
        ASSERT_EQ(RewindSnapshots.size(), 1u) << what;
        EXPECT_EQ(RewindSnapshots[0].state->SnapshotId, 50) << what;
        EXPECT_EQ(ObjectImageCopies[9], std::vector<Pixel32>{42}) << what;
    }

    std::array<int32_t, 4> sides_{};
    UserSettings settings_;
};

// Raw sizes of the packed blocks from offset 8 on, and what follows them.
struct Layout {
    std::vector<uint32_t> raws;
    uint32_t snapshotCount = 0;
    // True when the count is the last word of the file, false when snapshots follow it.
    bool endsAfterCount = false;
};

// Steps over the blocks without unpacking them. It starts at offset 8, behind the version and the
// check word.
Layout Walk(const Bytes& bytes, size_t blocksBeforeCount) {
    Layout layout;
    CFile file;
    file.OpenView(bytes);
    file.SetPosition(8);
    for (size_t i = 0; i < blocksBeforeCount; ++i) {
        const uint32_t raw = file.ReadUInt32();
        layout.raws.push_back(raw);
        // A block of raw size 0 is that single word, with no packed length after it. Otherwise the
        // packed length is read first, which moves the position, and the seek then counts from the
        // start of the packed bytes.
        if (raw != 0) file.Seek(SeekOrigin::Current, file.ReadUInt32());
    }
    layout.snapshotCount = file.ReadUInt32();
    layout.endsAfterCount = file.Tell() == bytes.size();
    return layout;
}

// Lowest byte first. There is no bounds check, so at + 3 must lie inside the bytes.
uint32_t WordAt(const Bytes& b, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{b[at + i]} << (8 * i);
    return v;
}

TEST_F(SaveFileTest, ASaveReadsBackWholeAndWritesTheSameBytes) {
    const SaveFile original = Sample(2);
    const Bytes bytes = Encode(original);
    SaveFile back;
    ASSERT_TRUE(Decode(bytes, back));
    EXPECT_EQ(std::memcmp(&back.header, &original.header, sizeof(SaveHeader)), 0);
    EXPECT_EQ(back.smallThumbnail, original.smallThumbnail);
    EXPECT_EQ(back.largeThumbnail, original.largeThumbnail);
    EXPECT_EQ(std::memcmp(back.state.get(), original.state.get(), sizeof(GameState)), 0);
    ASSERT_EQ(back.backlog.size(), 2u);
    EXPECT_EQ(std::memcmp(&back.backlog[1], &original.backlog[1], sizeof(BacklogEntry)), 0);
    EXPECT_EQ(back.imageCopies, original.imageCopies);
    ASSERT_EQ(back.snapshots.size(), 2u);
    EXPECT_EQ(back.snapshots[1].state->SnapshotId, 2);
    EXPECT_EQ(back.snapshots[1].replayLog, (std::vector<int32_t>{2, 3, -2}));
    EXPECT_EQ(back.snapshots[0].imageCopies[4], original.snapshots[0].imageCopies[4]);
    // Packing the save that was read gives the same file again, so nothing outside the comparisons
    // above was lost either.
    EXPECT_EQ(Encode(back), bytes);
}

// The large parts of a save come back packed from the last save only while
// their bytes are the same: a save of a play that moved on holds what changed,
// in the live play and in a snapshot alike.
TEST_F(SaveFileTest, ASecondSaveHoldsWhatChangedSinceTheFirst) {
    SaveFile save = Sample(2);
    // All copies of object 3 become 5000 pixels, so its record has to say 100 x 50 in the live
    // state and in both snapshots, or the reader would refuse the save.
    ScriptObjectRecord& record = save.state->ScriptObjects[3];
    record.Width = 100;
    record.Height = 50;
    save.imageCopies[3].assign(5000, 0xFF204060u);
    for (Snapshot& s : save.snapshots) s.imageCopies[3] = save.imageCopies[3];
    save.snapshots[0].state->ScriptObjects[3] = record;
    save.snapshots[1].state->ScriptObjects[3] = record;
    const Bytes first = Encode(save);
    // The second save of unchanged data must equal the first byte for byte, however its parts were
    // packed.
    EXPECT_EQ(Encode(save), first);

    save.state->GameVariables[0] = 4321;
    // One pixel changes while the size stays 5000, so only a comparison of the contents can tell
    // that the part must be packed anew. Snapshot 1 is left alone and must keep the old pixels.
    save.imageCopies[3][2500] = 0xFF000001u;
    save.snapshots[0].imageCopies[3][10] = 0xFF000002u;
    SaveFile back;
    ASSERT_TRUE(Decode(Encode(save), back));
    EXPECT_EQ(back.state->GameVariables[0], 4321);
    EXPECT_EQ(back.imageCopies[3], save.imageCopies[3]);
    EXPECT_EQ(back.snapshots[0].imageCopies[3], save.snapshots[0].imageCopies[3]);
    EXPECT_EQ(back.snapshots[1].imageCopies[3], save.snapshots[1].imageCopies[3]);
    EXPECT_EQ(std::memcmp(back.snapshots[1].state.get(), save.snapshots[1].state.get(), sizeof(GameState)), 0);
}

TEST_F(SaveFileTest, TheFileLaysOutItsPartsInOrderWithTheSnapshotCountLast) {
    SaveFile save = Sample(0);
    // With the copy and the backlog emptied, every block after the state is a lone zero word,
    // which makes the tail of the file predictable.
    save.imageCopies[3].clear();
    save.state->ScriptObjects[3].Attribute = kFreeRecord;
    save.backlog.clear();
    const Bytes bytes = Encode(save);
    EXPECT_EQ(WordAt(bytes, 0), 100u);
    EXPECT_EQ(WordAt(bytes, 4), SaveCheckWord());
    // Five blocks come first: header, small thumbnail, large thumbnail, state and backlog. Then
    // follows one block for each of the 1000 script objects, and after them the snapshot count.
    const Layout empty = Walk(bytes, 5 + 1000);
    EXPECT_EQ(std::vector<uint32_t>(empty.raws.begin(), empty.raws.begin() + 5),
              (std::vector<uint32_t>{1188, 12 * 4, 48 * 4, 655396, 0}));
    EXPECT_EQ(empty.snapshotCount, 0u);
    EXPECT_TRUE(empty.endsAfterCount);
    // Objects without pixels, the empty backlog and the count: all 4-byte zeros.
    EXPECT_TRUE(std::all_of(bytes.end() - 4 - 4000 - 4, bytes.end(), [](uint8_t b) { return b == 0; }));

    const SaveFile full = Sample(3);
    const Layout layout = Walk(Encode(full), 5 + 1000);
    // Two backlog entries of 1040 bytes each: four 4-byte numbers and a text of 1024.
    EXPECT_EQ(layout.raws[4], 2u * 1040u);
    // Object blocks start at index 5, so object 3 is block 8; its six pixels of four bytes make
    // 24.
    EXPECT_EQ(layout.raws[5 + 3], 6u * 4u);
    EXPECT_EQ(layout.snapshotCount, 3u);
    EXPECT_FALSE(layout.endsAfterCount);
}

TEST_F(SaveFileTest, ALoadReplacesThePlayAndKeepsTheNewestSnapshotsItsDepthAllows) {
    PutBytes(4, Encode(Sample(3)));
    MarkLivePlay();
    // One less than the three snapshots in the file: the oldest, id 1, is dropped, and 2 and 3
    // stay in order.
    g_userSettings.RewindDepth = 2;
    ASSERT_TRUE(g_pMain->LoadSave(4, false));
    EXPECT_EQ(g_gameState.GameVariables[0], 1234);
    EXPECT_STREQ(g_gameState.CurrentScriptName, "start.bin");
    ASSERT_EQ(BacklogList.size(), 2u);
    EXPECT_STREQ(BacklogList[0].text, "first line");
    EXPECT_EQ(BacklogList[0].snapshotId, 1);
    EXPECT_EQ(ObjectImageCopies[3], (std::vector<Pixel32>{1, 2, 3, 4, 5, 6}));
    // Object 9 had a copy only in the play before the load. The save has none for it, so the old
    // one must go instead of staying beside the loaded ones.
    EXPECT_TRUE(ObjectImageCopies[9].empty());
    ASSERT_EQ(RewindSnapshots.size(), 2u);
    EXPECT_EQ(RewindSnapshots[0].state->SnapshotId, 2);
    EXPECT_EQ(RewindSnapshots[1].state->SnapshotId, 3);
    EXPECT_EQ(RewindSnapshots[1].replayLog, (std::vector<int32_t>{3, 4, -3}));
    EXPECT_EQ(RewindSnapshots[1].backlog.front().snapshotId, 3);
    // Values the script receives from now on go with the newest snapshot.
    EXPECT_EQ(LogReplayValue(77), 77);
    EXPECT_EQ(RewindSnapshots[1].replayLog.back(), 77);
}

// A play's copies can outgrow what a save's reader takes, the rewind
// history holding a copy per snapshot: the save then keeps the newest
// snapshots that fit beside the live copies, and loads.
TEST_F(SaveFileTest, ASaveKeepsTheNewestSnapshotsWhoseCopiesFitTheBudgetAndLoads) {
    // A quarter of the budget each.
    const int32_t w = 1920, h = 1280;
    // 1920 x 1280 is 2457600 pixels, and four times that is exactly the budget. The live copy
    // takes one quarter, which leaves room for three of the five snapshots: ids 3, 4 and 5.
    ASSERT_EQ(int64_t{w} * h * 4, ImageCopyPixelBudget());
    SaveFile save = Sample(5);
    auto bigCopy = [&](GameState& state, ImageCopyArray& copies) {
        state.ScriptObjects[3].Width = w;
        state.ScriptObjects[3].Height = h;
        copies[3].assign(static_cast<size_t>(w) * h, 0xFF336699u);
    };
    bigCopy(*save.state, save.imageCopies);
    for (Snapshot& s : save.snapshots) {
        // The two small pixels from MakeSnapshot() have to go: the four big copies fill the budget
        // to the last pixel, and anything more would push out another snapshot.
        s.imageCopies[4].clear();
        s.state->ScriptObjects[4].Width = s.state->ScriptObjects[4].Height = 0;
        bigCopy(*s.state, s.imageCopies);
    }
    // The depth here and the limit given to Decode() are both 5, so the budget alone can be what
    // drops snapshots.
    g_userSettings.RewindDepth = 5;
    SaveFile back;
    ASSERT_TRUE(Decode(Encode(save), back, 5));
    ASSERT_EQ(back.snapshots.size(), 3u);
    EXPECT_EQ(back.snapshots.front().state->SnapshotId, 3);
    EXPECT_EQ(back.snapshots.back().state->SnapshotId, 5);
    EXPECT_EQ(back.imageCopies[3], save.imageCopies[3]);
}

// Where the packed block of that index (0 the header) starts.
size_t BlockAt(const Bytes& bytes, size_t index) {
    size_t at = 8;
    // An empty block takes 4 bytes; another takes two length words and its packed bytes. With a
    // packed length of 50 the next block starts 58 bytes further on.
    for (size_t i = 0; i < index; ++i) at += WordAt(bytes, at) == 0 ? 4 : 8 + WordAt(bytes, at + 4);
    return at;
}

// Blocks 0 to 2 are the header and the two thumbnails; the backlog comes right after the state, at
// kStateBlock + 1.
constexpr size_t kStateBlock = 3;

TEST_F(SaveFileTest, DamagedOrForeignSavesAreRefusedWithThePlayUnchanged) {
    // A row can spoil the save in two places: spoilSave before it is written, which gives an
    // intact file with impossible contents, and spoilBytes afterwards, which damages the file
    // itself.
    struct Row {
        const char* what;
        void (*spoilSave)(SaveFile&);
        void (*spoilBytes)(Bytes&);
    };
    auto none = [](SaveFile&) {};
    auto same = [](Bytes&) {};
    // Without snapshots the count is the last word of the file, so rows that edit the last four
    // bytes are sure to hit it.
    auto noSnapshots = [](SaveFile& f) { f.snapshots.clear(); };
    // Offsets are relative to a block's start: bytes 0 to 3 hold the raw size, 4 to 7 the packed
    // length, and the stream follows from 8. So + 7 is the top byte of the packed length, while
    // flipping 0x10 at + 1 turns the raw size 655396 into 659492.
    const Row rows[] = {
        {"another version", none, [](Bytes& b) { b[0] = 99; }},
        {"another check word", none, [](Bytes& b) { b[4] ^= 1; }},
        {"only the version", none, [](Bytes& b) { b.resize(4); }},
        {"cut inside the block", none, [](Bytes& b) { b.resize(BlockAt(b, kStateBlock) + 100); }},
        {"cut before the snapshot count", noSnapshots, [](Bytes& b) { b.erase(b.end() - 4, b.end()); }},
        {"the last byte missing", none, [](Bytes& b) { b.pop_back(); }},
        {"a huge snapshot count", noSnapshots, [](Bytes& b) { std::fill(b.end() - 4, b.end(), 0xFF); }},
        {"a block length beyond the file", none, [](Bytes& b) { b[BlockAt(b, kStateBlock) + 7] = 0x7F; }},
        {"a block of another length", none, [](Bytes& b) { b[BlockAt(b, kStateBlock) + 1] ^= 0x10; }},
        {"a damaged zlib stream", none, [](Bytes& b) { b[BlockAt(b, kStateBlock) + 48] ^= 0x55; }},
        {"a huge backlog length", none, [](Bytes& b) { b[BlockAt(b, kStateBlock + 1) + 3] = 0x7F; }},
        {"a pixel copy larger than its record", [](SaveFile& f) { f.imageCopies[3].push_back(7); }, same},
        {"a pixel copy of a record without a size", [](SaveFile& f) { f.state->ScriptObjects[3].Width = 0; }, same},
        {"a snapshot's copy smaller than its record",
         [](SaveFile& f) { f.snapshots[1].imageCopies[4].pop_back(); }, same},
        {"a text without its terminator", [](SaveFile& f) { std::memset(f.state->SelectTitle, 'x', 64); }, same},
        {"a backlog text without its terminator",
         [](SaveFile& f) { std::memset(f.snapshots[0].backlog[0].text, 'x', 1024); }, same},
        {"a call depth beyond the stack", [](SaveFile& f) { f.state->CallDepth = 16; }, same},
        {"a picture outside the table", [](SaveFile& f) { f.state->VisualState.PictureIndex = 1 << 30; }, same},
        {"a snapshot's music outside the table",
         [](SaveFile& f) { f.snapshots[0].state->BgmState.Number = 1 << 30; }, same},
    };
    for (const Row& row : rows) {
        SaveFile save = Sample(2);
        row.spoilSave(save);
        // Encode() expects the write to succeed for each of these saves, so it is the reading side
        // that has to refuse them.
        Bytes bytes = Encode(save);
        row.spoilBytes(bytes);
        PutBytes(0, bytes);
        // Marked again for every row, after the sample was built, so each row starts from the same
        // play whatever the row before did to it.
        MarkLivePlay();
        EXPECT_FALSE(g_pMain->LoadSave(0, false)) << row.what;
        ExpectLivePlay(row.what);
    }

    MarkLivePlay();
    EXPECT_FALSE(g_pMain->LoadSave(5, false));
    // 118 is the last slot; 119 has to fail just like slot 5, which has no file.
    EXPECT_FALSE(g_pMain->LoadSave(119, false));
    ExpectLivePlay("no file");
}

// A thumbnail whose pixel count does not match the current sizes comes back empty, and the rest of
// the save is still used. Five pixels stand where 12 are due, and none where 48 are.
TEST_F(SaveFileTest, HeadersAndThumbnailsOfOtherSizesDoNotStopALoad) {
    SaveFile save = Sample(0);
    save.smallThumbnail.resize(5);
    save.largeThumbnail.clear();
    PutBytes(0, Encode(save));
    SaveFile back;
    CFile file;
    ASSERT_TRUE(file.Open(SaveFilePath(0), FileMode::Read));
    ASSERT_TRUE(ReadSaveFile(file, back, PlayerSaveFileLimits()));
    EXPECT_TRUE(back.smallThumbnail.empty());
    EXPECT_TRUE(back.largeThumbnail.empty());
    EXPECT_TRUE(g_pMain->LoadSave(0, false));
}

// Writes the live play the way the save command does and reads what the
// save list would show.
SaveHeader SavedHeader() {
    // EXPECT is used because a function with a return value cannot hold an ASSERT. The two null
    // pointers mean that no thumbnails are asked for.
    EXPECT_TRUE(g_pMain->WriteSave(7));
    SaveHeader h{};
    EXPECT_EQ(ReadSaveHeader(7, &h, nullptr, nullptr), 1);
    return h;
}

TEST_F(SaveFileTest, TheDisplayTextIsTheOpenChoiceOrTheSaveTitle) {
    g_gameState.SpeakerCharacter = 4;
    SaveHeader h = SavedHeader();
    EXPECT_STREQ(h.DisplayText, "");
    // Character 4 is set as the speaker, but no message is on screen, so the header names nobody.
    EXPECT_EQ(h.Speaker, -1);

    SetFieldText(g_gameState.SaveTitleText, "title");
    SetFieldText(g_gameState.SaveSubTitle, "sub");
    g_gameState.SaveEventIndex = 6;
    h = SavedHeader();
    EXPECT_STREQ(h.DisplayText, "title");
    EXPECT_STREQ(h.SubTitle, "sub");
    EXPECT_EQ(h.EventIndex, 6);

    CObject menu;
    g_systemUi.SelectMenuManagerHandle = &menu;
    SetFieldText(g_gameState.SelectTexts[0], "go");
    // Entry 1 stays empty and leaves no empty pair of brackets in the text. An open choice also
    // wins over the title set above.
    SetFieldText(g_gameState.SelectTexts[2], "stay");
    h = SavedHeader();
    EXPECT_STREQ(h.DisplayText, "\x81\x79go\x81\x7A\x81\x79stay\x81\x7A");
    EXPECT_EQ(h.Speaker, -1);
    // The menu object is a local, and the next part of the test needs this handle empty to check
    // the button menu alone.
    g_systemUi.SelectMenuManagerHandle.Reset();

    g_systemUi.SelectButtonManagerHandle = &menu;
    SetFieldText(g_gameState.SelectTitle, "where?");
    // Set up out of order on purpose: the text follows the object numbers, so object 2 comes
    // before 8. Object 5 has a text but is no button and is left out.
    for (int32_t n : {8, 2, 5}) {
        ScriptObjectRecord& r = g_gameState.ScriptObjects[n];
        r.Attribute = 0;
        r.IsButton = n != 5;
        SetFieldText(r.ButtonText, n == 8 ? "east" : "west");
    }
    h = SavedHeader();
    // The literal is split because the e and a of "east" are hex digits and would otherwise be
    // read as part of the \x79 escape.
    EXPECT_STREQ(h.DisplayText, "\x81\x79west\x81\x7A\x81\x79" "east\x81\x7A");
    g_systemUi.SelectButtonManagerHandle.Reset();

    // Sixteen long entries do not fit: the text is cut at its field's end.
    g_systemUi.SelectMenuManagerHandle = &menu;
    // Each entry takes 63 letters and 4 bracket bytes, so sixteen make 1072 bytes. The field holds
    // 1023 and a NUL, which cuts the sixteenth entry after its opening bracket and 16 letters.
    for (auto& entry : g_gameState.SelectTexts) SetFieldText(entry, std::string(63, 'a'));
    const std::string all = "\x81\x79" + std::string(63, 'a') + "\x81\x7A";
    std::string expected;
    for (int i = 0; i < 16; ++i) expected += all;
    EXPECT_EQ(std::string(SavedHeader().DisplayText), expected.substr(0, 1023));
    g_systemUi.SelectMenuManagerHandle.Reset();
}

// With a message, an open menu and a save title all present, the message gives the text, and only
// here does the header keep the speaker.
TEST_F(SaveFileTest, AMessageOnScreenGivesItsPlainTextAndKeepsItsSpeaker) {
    platform::ScopedFakeGlyphOutlines outlines;
    TextSizeTable.assign(23, TextSizeRow{20, 20, 4, 6});
    const int32_t length = g_gameDef.SaveTextLength;
    g_gameDef.SaveTextLength = 10;
    g_gameState.SpeakerCharacter = 4;
    SetFieldText(g_gameState.SaveTitleText, "title");
    CObject menu;
    g_systemUi.SelectMenuManagerHandle = &menu;
    // The codes that begin with @ must not appear in the saved text, nor the letters that follow
    // @x.
    auto* text = new CString(TextKind::Message, "Good @kmor@rning@xasa", 0, 0, 600, 0xFFFFFFFF, 4, nullptr);
    g_pObjectManager->Add(text);
    g_messageHandles.text = text;
    const SaveHeader h = SavedHeader();
    EXPECT_STREQ(h.DisplayText, "Good morning");
    EXPECT_EQ(h.Speaker, 4);
    g_messageHandles.text.Reset();
    g_systemUi.SelectMenuManagerHandle.Reset();
    // TearDown does not restore this value or the size table, so the test does it itself.
    g_gameDef.SaveTextLength = length;
    TextSizeTable.clear();
}

// Fills a part of the screen on its layer.
class Paint final : public CObject {
public:
    // Covers the full height from the left edge up to the given column, on the layer it is given.
    Paint(int32_t objectLayer, int32_t right, Pixel32 colour) : right_(right), colour_(colour) { layer = objectLayer; }
    void Draw(CSurface& target, int32_t, int32_t) override {
        target.FillRect(0, 0, right_, target.GetHeight(), colour_, 0, 256);
    }

private:
    int32_t right_;
    Pixel32 colour_;
};

TEST_F(SaveFileTest, TheThumbnailsShowTheSceneBehindAnOpenMenuAtBothSizes) {
    const int32_t width = g_gameDef.ScreenWidth, height = g_gameDef.ScreenHeight;
    // 16 x 12 shrinks to 8 x 6 and 4 x 3 by whole factors, so the scene's edge at column 8 falls
    // between two thumbnail pixels. That is why smoothing must give the same pure colours as plain
    // sampling.
    g_gameDef.ScreenWidth = 16;
    g_gameDef.ScreenHeight = 12;
    g_pSurfaceManager = new CMemorySurfaceManager(16 << 20);  // the main object's shutdown deletes it
    auto* scene = new Paint(ObjectLayer::Scene, 8, 0xFFFF0000u);
    // Covers the whole screen above the scene; any green in a thumbnail would mean the menu was
    // drawn into it.
    auto* menu = new Paint(ObjectLayer::Transition, 16, 0xFF00FF00u);
    g_pObjectManager->Add(scene);
    g_pObjectManager->Add(menu);
    // Objects just added have to be committed before the drawing below can count on them.
    g_pObjectManager->CommitNew();
    SnapHandle = menu;
    for (int32_t smooth : {0, 1}) {
        g_settings[SettingId::SmoothThumbnails] = smooth;
        ASSERT_TRUE(g_pMain->WriteSave(1));
        SaveHeader h{};
        std::vector<Pixel32> small, large;
        ASSERT_EQ(ReadSaveHeader(1, &h, &small, &large), 1);
        ASSERT_EQ(small.size(), 12u);
        ASSERT_EQ(large.size(), 48u);
        for (size_t i = 0; i < small.size(); ++i) {
            // The left half shows the scene, the rest the opaque black of a screen nobody painted:
            // columns 0 and 1 of 4 here, 0 to 3 of 8 in the large one.
            EXPECT_EQ(small[i], i % 4 < 2 ? 0xFFFF0000u : 0xFF000000u) << smooth << " small " << i;
        }
        for (size_t i = 0; i < large.size(); ++i) {
            EXPECT_EQ(large[i], i % 8 < 4 ? 0xFFFF0000u : 0xFF000000u) << smooth << " large " << i;
        }
        // Taking the thumbnails must leave the menu's handle as it was, since the menu is still
        // open after the save.
        EXPECT_EQ(SnapHandle.Get(), menu);
    }
    SnapHandle.Reset();
    g_gameDef.ScreenWidth = width;
    g_gameDef.ScreenHeight = height;
}

TEST_F(SaveFileTest, ASaveThatCannotBeWrittenIsReportedAndTheOldOneStays) {
    g_gameState.GameVariables[0] = 1;
    ASSERT_TRUE(g_pMain->WriteSave(0));
    const Bytes before = FileBytes(0);
    // A folder where the temporary file would go.
    std::filesystem::create_directories(folder_.Path() / "Save" / "Save001.dat.tmp");
    // A new value, so that a write which went through would change the file and fail the
    // comparison.
    g_gameState.GameVariables[0] = 2;
    EXPECT_FALSE(g_pMain->WriteSave(0));
    EXPECT_EQ(FileBytes(0), before);
    // Slots run from 0 to 118; one step outside at either end is refused.
    EXPECT_FALSE(g_pMain->WriteSave(-1));
    EXPECT_FALSE(g_pMain->WriteSave(119));
}

TEST_F(SaveFileTest, ACommentRewriteChangesOnlyTheDisplayText) {
    PutBytes(2, Encode(Sample(1)));
    const Bytes before = FileBytes(2);
    ASSERT_TRUE(RewriteSaveText(2, "a comment"));
    const Bytes after = FileBytes(2);
    SaveHeader h{};
    ASSERT_EQ(ReadSaveHeader(2, &h, nullptr, nullptr), 1);
    EXPECT_STREQ(h.DisplayText, "a comment");
    EXPECT_EQ(h.Speaker, 3);
    // The header block starts at offset 8, its packed length is at 12 and its stream at 16, so the
    // rest begins at 16 plus that length. The new text packs to another length, which is why the
    // two files are compared from different offsets.
    const size_t restBefore = 16 + WordAt(before, 12);
    const size_t restAfter = 16 + WordAt(after, 12);
    EXPECT_TRUE(std::equal(before.begin() + restBefore, before.end(), after.begin() + restAfter, after.end()));
    EXPECT_TRUE(g_pMain->LoadSave(2, false));

    Bytes foreign = before;
    // A wrong check word: the rewrite must refuse the file and leave it byte for byte alone.
    foreign[4] ^= 1;
    PutBytes(3, foreign);
    EXPECT_FALSE(RewriteSaveText(3, "x"));
    EXPECT_EQ(FileBytes(3), foreign);
    EXPECT_FALSE(RewriteSaveText(9, "x"));
}

// --- A save loop killed at random moments ----------------------------------

constexpr const char* kLoopFolderVariable = "VEMRA_SAVE_LOOP_FOLDER";

// Runs only as the child of the test below: saves the play again and again,
// each time with the next number in variable 0, until it is killed.
TEST_F(SaveFileTest, SaveLoopChild) {
    const char* folder = std::getenv(kLoopFolderVariable);
    if (!folder) GTEST_SKIP() << "runs only as the child of the kill test";
    // SetUp has pointed this process at a folder of its own; from here on it saves into the
    // parent's slot instead.
    g_userFolder = folder;
    SaveFile first;
    {
        CFile file;
        ASSERT_TRUE(file.Open(SaveFilePath(0), FileMode::Read));
        ASSERT_TRUE(ReadSaveFile(file, first, PlayerSaveFileLimits()));
    }
    g_gameState = *first.state;
    RewindSnapshots = std::move(first.snapshots);
    // There is no end condition: the parent's timeout stops it. Counting on from the saved number
    // lets each round continue where the last finished save left off.
    for (int32_t n = g_gameState.GameVariables[0] + 1;; ++n) {
        g_gameState.GameVariables[0] = n;
        // The log length follows the number in variable 0, so the parent can tell whether the
        // state and the snapshots come from the same save. It also varies the amount written.
        for (Snapshot& s : RewindSnapshots) s.replayLog.assign(static_cast<size_t>(n % 5000), n);
        g_pMain->WriteSave(0);
    }
}

TEST_F(SaveFileTest, ASaveLoopKilledAtAnyMomentLeavesTheLastSaveLoadable) {
    PutBytes(0, Encode(Sample(3)));
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    // The fixed seed repeats the same delays in each run, though where in a save the kill lands
    // still depends on the machine.
    std::mt19937 random(20261219);
    int32_t last = 1234;
    int advanced = 0;
    for (int round = 0; round < 12; ++round) {
        // Milliseconds, passed to timeout as seconds: 300 becomes 0.300000.
        const int ms = std::uniform_int_distribution<int>(300, 1200)(random);
        // The child's own temporary folders stay inside ours, whatever it leaves behind.
        const std::string command = "TMPDIR='" + folder_.Path().string() + "' " + kLoopFolderVariable + "='" +
                                    g_userFolder + "' timeout -s KILL " +
                                    std::to_string(ms / 1000.0) + " '" + self.string() +
                                    "' --gtest_filter=SaveFileTest.SaveLoopChild >/dev/null 2>&1";
        // The status is ignored, as being killed is the expected end. Whether the child did
        // anything is judged from the file.
        std::system(command.c_str());
        SaveFile back;
        CFile file;
        ASSERT_TRUE(file.Open(SaveFilePath(0), FileMode::Read)) << round;
        ASSERT_TRUE(ReadSaveFile(file, back, PlayerSaveFileLimits())) << "round " << round << " after " << ms << " ms";
        const int32_t n = back.state->GameVariables[0];
        // The number may stay the same when the kill came before the first finished save, but it
        // must never fall back.
        EXPECT_GE(n, last) << round;
        if (n > last) ++advanced;
        last = n;
        ASSERT_EQ(back.snapshots.size(), 3u);
        // 1234 is the number Sample() wrote, whose logs hold three values. Any later number comes
        // from the child: 1300 means 1300 values, 5001 means one.
        EXPECT_EQ(back.snapshots[0].replayLog.size(), static_cast<size_t>(n == 1234 ? 3 : n % 5000)) << round;
    }
    // The child really saved between the kills.
    EXPECT_GE(advanced, 2);
}

}  // namespace
