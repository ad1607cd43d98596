/*
 * Checks that read flags and choice records survive in Save/Script.dat. The plain tests write or
 * hand-build byte images and feed them to ReadMarkStore::ReadRecords. The fixture tests write
 * small scripts, play or load them through g_pMain, store, and then parse the file on disk. What a
 * run knows sits in the globals g_readMarks and CurrentChoiceRecords, so a test that must prove
 * something came from the file calls Restart() between the store and the next load.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/file.h"
#include "script/field_text.h"
#include "script/read_mark_store.h"
#include "script_world.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error, so a comparison with non-empty
// expected bytes still fails as it should.
std::vector<uint8_t> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Lowest byte first: 100 goes out as 64 00 00 00 in hex, which is the order the round-trip test
// finds at the start of a written file.
void PutWord(std::vector<uint8_t>& out, uint32_t value) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(value >> (8 * b)));
}

// A record's bytes as the file holds them, its arrays packed by CFile.
void PutRecord(std::vector<uint8_t>& out, const std::string& name, const std::vector<uint8_t>& flags,
               const std::vector<uint8_t>& choiceBytes) {
    // The arrays are packed by CFile itself, so the record takes a detour through a real file
    // instead of being put together here. A failed ASSERT leaves only this helper: out then lacks
    // the record and the calling test goes on.
    ScopedTempFolder folder;
    {
        CFile file;
        ASSERT_TRUE(file.Open(folder.EnginePath() + "\\record", FileMode::Write));
        // The + 1 writes the terminating NUL too, as a name in the file ends at its NUL and has no
        // length of its own.
        file.Write(name.c_str(), static_cast<uint32_t>(name.size() + 1));
        file.WriteArray(flags);
        file.WriteArray(choiceBytes);
        ASSERT_TRUE(file.Flush());
    }
    // The inner scope has ended the CFile's life, so the bytes are read back from a file that is
    // no longer being written.
    const std::vector<uint8_t> bytes = Bytes(folder.Path() / "record");
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Returns the records that were read even when ok comes back false; the damage tests count them to
// see how far the reader got.
std::vector<ScriptReadRecord> Parse(const std::vector<uint8_t>& bytes, bool& ok) {
    CFile file;
    file.OpenView(bytes);
    std::vector<ScriptReadRecord> records;
    ok = ReadMarkStore::ReadRecords(file, records);
    return records;
}

class ReadMarkStoreTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        std::filesystem::create_directories(folder_.Path() / "Save");
    }
    std::filesystem::path DatPath() const { return folder_.Path() / "Save" / "Script.dat"; }
    // A script with blocks 0 to blocks - 1, all passed when it runs.
    void WriteScript(const std::string& name, int32_t blocks) {
        ScriptBuilder script;
        script.Bank(0);
        for (int32_t b = 0; b < blocks; ++b) script.Block(b);
        script.End();
        Write(name, script);
    }
    std::vector<ScriptReadRecord> FileRecords() {
        bool ok = false;
        std::vector<ScriptReadRecord> records = Parse(Bytes(DatPath()), ok);
        // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
        // form. The caller still gets whatever was read.
        EXPECT_TRUE(ok);
        return records;
    }
    // What a new run of the program knows: nothing held, only the file.
    void Restart() {
        // The choices of the current script live in a global of their own. Resetting the store
        // alone would let choices from the earlier run pass for ones loaded from the file.
        g_readMarks = ReadMarkStore{};
        CurrentChoiceRecords.clear();
    }
};

TEST(ReadMarkFileTest, RecordsRoundTripByteForByteThroughTheFile) {
    ScopedTempFolder folder;
    // The rows cover what a sloppy format would mix up: two names that differ only in case, a name
    // with bytes outside ASCII, empty arrays, and 3000 equal flags that pack to far fewer bytes.
    const std::vector<ScriptReadRecord> records = {
        {"main.bin", {1, 0, 1, 1}, {ChoiceRecord{3, {1, 0, 0, 1}}, ChoiceRecord{7, {0, 1}}}},
        {"Main.bin", {}, {}},
        {"\x83\x65\x83\x58\x83\x67.bin", std::vector<uint8_t>(3000, 1), {}},
    };
    const auto path = folder.Path() / "Script.dat";
    {
        CFile file;
        ASSERT_TRUE(file.Open(folder.EnginePath() + "\\Script.dat", FileMode::Write));
        ASSERT_TRUE(ReadMarkStore::WriteRecords(file, records));
    }
    const std::vector<uint8_t> first = Bytes(path);
    // Guards the indexing below; the first four bytes are the version word.
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first[0], 100);
    EXPECT_EQ(first[1], 0);
    bool ok = false;
    const std::vector<ScriptReadRecord> read = Parse(first, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(read, records);
    {
        CFile file;
        ASSERT_TRUE(file.Open(folder.EnginePath() + "\\Script.dat", FileMode::Write));
        ASSERT_TRUE(ReadMarkStore::WriteRecords(file, read));
    }
    // Writing what was read must give the identical file, so nothing is lost or normalised on the
    // way in.
    EXPECT_EQ(Bytes(path), first);
}

TEST(ReadMarkFileTest, DamagedFilesAreRefusedKeepingTheRecordsBeforeTheDamage) {
    std::vector<uint8_t> good;
    PutWord(good, 100);
    PutRecord(good, "a.bin", {1, 1}, {});
    // One choice record is 20 bytes: Line in the first four, then the Taken bytes, so index 4 is
    // Taken[0]. The end of this test reads it back that way.
    std::vector<uint8_t> choice(20, 0);
    choice[4] = 1;

    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
        // How many records must come back although the read fails: 1 where the damage follows the
        // good a.bin record, 0 where the version already stops the reader.
        size_t kept;
    };
    std::vector<Row> rows;
    {
        std::vector<uint8_t> b;
        PutWord(b, 101);
        // The record behind the version is well formed, so only the 101 can be the reason for
        // refusing it.
        PutRecord(b, "a.bin", {1}, {});
        rows.push_back({"another version", b, 0});
    }
    rows.push_back({"shorter than the version", {100, 0}, 0});
    {
        std::vector<uint8_t> b = good;
        const std::string name = "b.bin";
        b.insert(b.end(), name.begin(), name.end());
        rows.push_back({"a name without its NUL", b, 1});
    }
    {
        std::vector<uint8_t> b = good;
        PutRecord(b, "b.bin", {1, 0, 1}, {});
        // A single missing byte at the end costs the whole second record, not just its tail.
        b.resize(b.size() - 1);
        rows.push_back({"a record cut inside its flags", b, 1});
    }
    {
        std::vector<uint8_t> b = good;
        // 19 of the 20 bytes: the array itself unpacks, but its length is no multiple of a choice
        // record.
        PutRecord(b, "b.bin", {1}, std::vector<uint8_t>(choice.begin(), choice.begin() + 19));
        rows.push_back({"choice bytes that are not whole records", b, 1});
    }
    {
        std::vector<uint8_t> b = good;
        const std::string name = "b.bin";
        b.insert(b.end(), name.begin(), name.end());
        b.push_back(0);
        PutWord(b, 0xFFFFFFF0u);  // flags far beyond what the file holds
        PutWord(b, 0);
        b.push_back(1);
        rows.push_back({"a huge flag count", b, 1});
    }
    {
        std::vector<uint8_t> b = good;
        b.push_back(0);  // an empty name, then nothing
        rows.push_back({"a record that ends after its name", b, 1});
    }
    for (const Row& row : rows) {
        bool ok = true;
        const std::vector<ScriptReadRecord> read = Parse(row.bytes, ok);
        EXPECT_FALSE(ok) << row.what;
        EXPECT_EQ(read.size(), row.kept) << row.what;
    }

    // The counterpart to the 19-byte row: the same choice bytes pass when all 20 are there, so it
    // was the length that got them refused.
    std::vector<uint8_t> withChoice = good;
    PutRecord(withChoice, "b.bin", {}, choice);
    bool ok = false;
    const std::vector<ScriptReadRecord> read = Parse(withChoice, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(read.size(), 2u);
    ASSERT_EQ(read[1].Choices.size(), 1u);
    EXPECT_EQ(read[1].Choices[0].Line, 0);
    EXPECT_EQ(read[1].Choices[0].Taken[0], 1);
}

// Three scripts are stored in the order b, a, A, which is neither alphabetical nor the order a
// case-blind lookup would give. The second half starts from an empty store, so its marks can only
// come from the file.
TEST_F(ReadMarkStoreTest, MarksAndTakenChoicesComeBackInTheNextRunInFirstMetOrder) {
    WriteScript("b.bin", 3);
    WriteScript("a.bin", 2);
    WriteScript("A.bin", 2);
    // Asked for with another extension on purpose: the name kept is b.bin, and that is the name
    // the record must carry.
    Play("b.txt", 0);
    EXPECT_EQ(std::string(FieldText(g_gameState.CurrentScriptName)), "b.bin");
    RecordChoice(2);
    g_pMain->StoreReadFlags();
    Play("a.bin", 0);
    g_pMain->StoreReadFlags();
    // Loaded but not run, so both of its flags stay 0 and a.bin's marks must not leak into it.
    ASSERT_TRUE(g_pMain->LoadScriptFile("A.bin", 0)) << "nothing of A is read yet";
    g_pMain->StoreReadFlags();

    const std::vector<ScriptReadRecord> stored = FileRecords();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].Name, "b.bin");
    EXPECT_EQ(stored[0].ReadFlags, (std::vector<uint8_t>{1, 1, 1}));
    ASSERT_EQ(stored[0].Choices.size(), 1u);
    EXPECT_EQ(stored[0].Choices[0].Taken[2], 1);
    EXPECT_EQ(stored[1].Name, "a.bin");
    EXPECT_EQ(stored[1].ReadFlags, (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(stored[2].Name, "A.bin") << "names differing in case are two scripts";
    EXPECT_EQ(stored[2].ReadFlags, (std::vector<uint8_t>{0, 0}));

    Restart();
    ASSERT_TRUE(g_pMain->LoadScriptFile("b.bin", 0));
    EXPECT_EQ(Main().ReadMarks(), (std::vector<uint8_t>{1, 1, 1}));
    ASSERT_EQ(CurrentChoiceRecords.size(), 1u);
    EXPECT_EQ(CurrentChoiceRecords[0].Taken[2], 1);
    ASSERT_TRUE(g_pMain->LoadScriptFile("A.bin", 0));
    EXPECT_EQ(Main().ReadMarks(), (std::vector<uint8_t>{0, 0}));
    EXPECT_TRUE(CurrentChoiceRecords.empty()) << "each script has its own choices";
}

// Marks are kept per block. Two stored flags cannot be matched to four blocks, so the script
// starts with four zeros and its choices are dropped with the marks.
TEST_F(ReadMarkStoreTest, AScriptRebuiltWithOtherBlocksStartsWithoutMarksOrChoices) {
    WriteScript("a.bin", 2);
    Play("a.bin", 0);
    RecordChoice(1);
    g_pMain->StoreReadFlags();
    WriteScript("a.bin", 4);
    Restart();
    ASSERT_TRUE(g_pMain->LoadScriptFile("a.bin", 0));
    EXPECT_EQ(Main().ReadMarks(), (std::vector<uint8_t>(4, 0)));
    EXPECT_TRUE(CurrentChoiceRecords.empty());
    g_pMain->StoreReadFlags();
    const std::vector<ScriptReadRecord> stored = FileRecords();
    // Still one record: the store overwrites the outdated entry of that name instead of adding a
    // second one.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].ReadFlags, (std::vector<uint8_t>(4, 0)));
    EXPECT_TRUE(stored[0].Choices.empty());
}

// The store after a failed load must still write under a.bin with a.bin's flags; a load that
// cleared the current script first would lose them.
TEST_F(ReadMarkStoreTest, AFailedLoadKeepsTheLastScriptsMarks) {
    WriteScript("a.bin", 2);
    Play("a.bin", 0);
    EXPECT_FALSE(g_pMain->LoadScriptFile("missing.bin", 0));
    g_pMain->StoreReadFlags();  // as the next reset does
    const std::vector<ScriptReadRecord> stored = FileRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].ReadFlags, (std::vector<uint8_t>{1, 1}));
}

// Loading b.bin has to take over a.bin's marks before it replaces them, as no store comes between
// the two.
TEST_F(ReadMarkStoreTest, MarksReadBeforeALoadWithoutAStoreAreNotLost) {
    WriteScript("a.bin", 2);
    WriteScript("b.bin", 1);
    Play("a.bin", 0);
    ASSERT_TRUE(g_pMain->LoadScriptFile("b.bin", 0));  // the restart at a script's end stores nothing
    g_pMain->StoreReadFlags();
    const std::vector<ScriptReadRecord> stored = FileRecords();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].ReadFlags, (std::vector<uint8_t>{1, 1}));
}

TEST_F(ReadMarkStoreTest, AnUnreadableFileStartsAfreshAndIsReplacedAtTheNextStore) {
    // The length 8 is needed because the literal holds NUL bytes; without it the string would end
    // after the first character. 0x65 is 101, a version the reader does not take.
    folder_.WriteFile("Save/Script.dat", std::string("\x65\x00\x00\x00junk", 8));
    WriteScript("a.bin", 1);
    Play("a.bin", 0);
    g_pMain->StoreReadFlags();
    const std::vector<ScriptReadRecord> stored = FileRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].ReadFlags, (std::vector<uint8_t>{1}));
    // The store goes through a temporary file, which must not be left behind once it has
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "Save" / "Script.dat.tmp"));
}

TEST_F(ReadMarkStoreTest, AStoreThatCannotWriteLeavesThePreviousFile) {
    WriteScript("a.bin", 1);
    Play("a.bin", 0);
    g_pMain->StoreReadFlags();
    const std::vector<uint8_t> before = Bytes(DatPath());
    // A folder where the temporary file would go: it cannot be created.
    std::filesystem::create_directories(folder_.Path() / "Save" / "Script.dat.tmp");
    // Changes a mark so that a store which did go through would alter the bytes; otherwise an
    // equal file would prove nothing.
    Main().ReadMarks()[0] = 0;
    EXPECT_FALSE(g_readMarks.Store(Main()));
    EXPECT_EQ(Bytes(DatPath()), before);
    testing::internal::CaptureStderr();
    g_pMain->StoreReadFlags();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[player data] 既読情報を保存できませんでした"),
              std::string::npos)
        << "the player is told";
    EXPECT_EQ(Bytes(DatPath()), before);
    std::filesystem::remove(folder_.Path() / "Save" / "Script.dat.tmp");
}

// A damaged file keeps the marks before the damage, is kept aside before the
// next store writes over it and is told once; a file of another version is
// kept as well but is no damage.
TEST_F(ReadMarkStoreTest, ADamagedFileIsKeptAsideAndToldOnce) {
    std::vector<uint8_t> good;
    PutWord(good, 100);
    PutRecord(good, "a.bin", {1, 1}, {});
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
        bool damage;
        bool marksKept;
    };
    std::vector<Row> rows;
    rows.push_back({"cut inside the version", {100, 0}, true, false});
    {
        std::vector<uint8_t> b = good;
        PutRecord(b, "b.bin", {1, 0, 1}, {});
        b.resize(b.size() - 1);
        rows.push_back({"a record cut inside its flags", b, true, true});
    }
    {
        std::vector<uint8_t> b = good;
        PutRecord(b, "b.bin", {1}, std::vector<uint8_t>(19, 0));
        rows.push_back({"choice bytes that are not whole records", b, true, true});
    }
    {
        std::vector<uint8_t> b = good;
        // Offset 4 + 6 + 8 = 18: the version, then "a.bin" with its NUL, then two length words.
        // The hit is in a.bin's own record, so its marks are lost here, unlike in the rows that
        // spoil b.bin.
        b[4 + 6 + 8] ^= 0xFF;  // inside the flags' zlib stream, after the name and the lengths
        rows.push_back({"flags that do not inflate", b, true, false});
    }
    {
        std::vector<uint8_t> b = good;
        // Turns version 100 into 101 and leaves the records intact: they are still not used, and
        // nothing is reported.
        b[0] = 101;
        rows.push_back({"another version", b, false, false});
    }
    WriteScript("a.bin", 2);
    WriteScript("b.bin", 1);
    const std::filesystem::path kept = folder_.Path() / "Save" / "Script.dat.bak";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Clears the copy from the row before, which could otherwise pass for this row's. On the
        // first row there is none, and remove() then just returns false.
        std::filesystem::remove(kept);
        folder_.WriteFile("Save/Script.dat", std::string(row.bytes.begin(), row.bytes.end()));
        Restart();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(g_pMain->LoadScriptFile("a.bin", 0));
        // The second load is there to catch a message that repeats with each load; the count below
        // expects one for both.
        ASSERT_TRUE(g_pMain->LoadScriptFile("b.bin", 0));
        const std::string told = testing::internal::GetCapturedStderr();
        // The copy must exist with the exact old bytes already now, before any store has touched
        // the original.
        EXPECT_EQ(Bytes(kept), row.bytes);
        size_t times = 0;
        for (size_t at = told.find("既読情報が壊れて"); at != std::string::npos; at = told.find("既読情報が壊れて", at + 1)) {
            ++times;
        }
        EXPECT_EQ(times, row.damage ? 1u : 0u);
        ASSERT_TRUE(g_pMain->LoadScriptFile("a.bin", 0));
        EXPECT_EQ(Main().ReadMarks(), (std::vector<uint8_t>(2, row.marksKept ? 1 : 0)));

        // The next store writes a whole file, which the next run reads in silence.
        g_pMain->StoreReadFlags();
        Restart();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(g_pMain->LoadScriptFile("a.bin", 0));
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("[player data]"), std::string::npos);
        EXPECT_EQ(Bytes(kept), row.bytes) << "the kept file stays";
    }
}

}  // namespace
