/*
 * Runs compiled scripts the way the game does, out of a Script.pac found through the global
 * g_pPack, and checks what reaches the command bodies. The fixture assembles a small script, packs
 * it, installs the pack and swaps the watched command bodies for a recorder, then undoes all of it
 * in TearDown. Other tests load scripts from disk without a pack, load scripts with huge string
 * counts under a memory budget, and compare the built sample archive with its sources. Since
 * g_pPack and the command table are shared by the whole process, each test must leave them as it
 * found them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main.h"
#include "core/pack.h"
#include "heap_meter.h"
#include "core/paths.h"
#include "platform/host_path.h"
#include "script/command_dispatcher.h"
#include "script/data_table.h"
#include "script/game_state.h"
#include "script/script.h"
#include "script/script_command.h"
#include "script/script_op.h"
#include "support/scoped_temp_folder.h"
#include "tools/common/pac_writer.h"
#include "tools/common/script_assembler.h"

namespace {

// What reached the dispatcher's bodies, in order.
struct Seen {
    int32_t id;
    std::vector<int32_t> a;
    std::vector<std::string> s;
};
std::vector<Seen> g_seen;

// Stands in for every watched command, and its return value is what the script receives from the
// call. The fixed answers make the script's path predictable.
int32_t Record(const CommandCall& call) {
    Seen seen{call.id, {}, {}};
    // Copies the first four slots of both arrays however many arguments the call has, so a test
    // can also check that a number has an empty text beside it.
    for (int i = 0; i < 4; ++i) {
        seen.a.push_back(call.a[static_cast<size_t>(i)]);
        seen.s.push_back(call.s[static_cast<size_t>(i)]);
    }
    g_seen.push_back(seen);
    // Random answers 4; GetVariable answers its first argument plus 100.
    if (call.id == static_cast<int32_t>(ScriptCommand::Random)) return 4;
    if (call.id == static_cast<int32_t>(ScriptCommand::GetVariable)) return call.a[0] + 100;
    return 0;
}

// With the recorder's answers roll is 4, GetVariable gets 8 and total becomes 108, so the jump to
// `wrong` is not taken and five of the six commands run.
constexpr const char* kMain = R"(
var roll
var total

bank 0 start
    MessageName(3, -1, "語り手", "はじめまして。")
    DebugPrint("はじめまして。", 1, -7)
    roll = Random(6)
    total = GetVariable(roll * 2)
    if total != 108 goto wrong
    DebugPrint("right", total)
    end
wrong:
    DebugPrint("wrong", total)
)";

class ArchiveScript : public ::testing::Test {
protected:
    // Each step needs the one before it: the archive must be on disk before the pack can index it,
    // and the pack must be installed before a test calls Load.
    void SetUp() override {
        CompiledScriptFile script;
        std::vector<std::string> errors;
        ASSERT_TRUE(AssembleScript(kMain, "main.vss", script, errors)) << (errors.empty() ? "" : errors[0]);
        CPacWriter writer;
        ASSERT_TRUE(writer.Add("main.bin", script.Write()));
        ASSERT_TRUE(writer.Add("other.bin", {1, 2, 3}));  // not a script
        std::vector<uint8_t> archive;
        ASSERT_TRUE(writer.Build(PackMethod::Zlib, CHuffmanEncoder::Tree::Optimal, archive));
        folder_.WriteFile("Script.pac", std::string(archive.begin(), archive.end()));

        pack_ = new CPack;
        ASSERT_TRUE(pack_->AddArchive(folder_.EnginePath() + "\\Script.pac"));
        savedPack_ = g_pPack;
        g_pPack = pack_;
        // saved_ is filled in the order of kWatched, so the same index finds a command and its
        // original body again in TearDown.
        for (ScriptCommand c : kWatched) saved_.push_back(ReplaceCommandBody(static_cast<int32_t>(c), &Record));
        g_seen.clear();
    }

    void TearDown() override {
        // Counts over saved_, not kWatched: TearDown also runs after a SetUp that stopped early,
        // and then only the bodies really replaced are put back.
        for (size_t i = 0; i < saved_.size(); ++i) ReplaceCommandBody(static_cast<int32_t>(kWatched[i]), saved_[i]);
        // The global is pointed away from the test's pack before that pack is deleted.
        g_pPack = savedPack_;
        delete pack_;
        // The script is a local of the test body and is already destroyed here, so main_ must let
        // go of it before its own destructor runs.
        main_.MainScript = nullptr;  // the test's
        g_pMain = nullptr;
    }

    static constexpr ScriptCommand kWatched[] = {ScriptCommand::MessageName, ScriptCommand::Random,
                                                 ScriptCommand::GetVariable, ScriptCommand::DebugPrint};
    ScopedTempFolder folder_;
    // The main game object whose main script the test runs; only its
    // commands are counted.
    CMain main_;
    CPack* pack_ = nullptr;
    CPack* savedPack_ = nullptr;
    std::vector<CommandBody> saved_;
};

TEST_F(ArchiveScript, RunsFromTheArchiveAndHandsEachCommandItsArguments) {
    CScript main;
    // Commands are counted for the main script, so this script has to be registered as that for
    // the counter below to reach 5.
    main_.MainScript = &main;
    g_pMain = &main_;
    g_gameState.CommandCounter = 0;
    // Entry names are found in lower case.
    ASSERT_TRUE(main.Load("MAIN.BIN"));
    EXPECT_EQ(main.ScriptName(), "MAIN.BIN");
    ASSERT_TRUE(main.GotoBank(0));

    // RunUntilCommand returns true after each command, while register A still holds that command's
    // answer, and false once the script has ended.
    std::vector<int32_t> resultsInA;
    while (main.RunUntilCommand()) resultsInA.push_back(main.RegA());

    ASSERT_EQ(g_seen.size(), 5u);
    EXPECT_EQ(g_seen[0].id, static_cast<int32_t>(ScriptCommand::MessageName));
    EXPECT_EQ(g_seen[0].a[0], 3);
    // Texts reach the commands in code page 932, not in the UTF-8 of the source above, hence the
    // spelled-out bytes.
    EXPECT_EQ(g_seen[0].s[2], "\x8c\xea\x82\xe8\x8e\xe8");  // 語り手
    EXPECT_EQ(g_seen[1].id, static_cast<int32_t>(ScriptCommand::DebugPrint));
    EXPECT_EQ(g_seen[1].s[0], "\x82\xcd\x82\xb6\x82\xdf\x82\xdc\x82\xb5\x82\xc4\x81\x42");  // はじめまして。
    // The speaker's name took index 0 and this text index 1 when MessageName used them; DebugPrint
    // repeats the text and shares its entry.
    EXPECT_EQ(g_seen[1].a[0], 1);  // its index in the string table
    EXPECT_EQ(g_seen[1].a[1], 1);
    EXPECT_EQ(g_seen[1].a[2], -7);
    EXPECT_EQ(g_seen[1].s[1], "");
    EXPECT_EQ(g_seen[2].a[0], 6);
    EXPECT_EQ(g_seen[3].a[0], 8);  // roll * 2 with roll = 4
    EXPECT_EQ(g_seen[4].s[0], "right");
    EXPECT_EQ(g_seen[4].a[1], 108);
    // One value per command in order: only Random and GetVariable answer something other than 0.
    EXPECT_EQ(resultsInA, (std::vector<int32_t>{0, 0, 4, 108, 0}));
    EXPECT_EQ(main.Variables(), (std::vector<int32_t>{4, 108}));
    EXPECT_EQ(g_gameState.CommandCounter, 5);
    // Each command has its block; the blocks left behind are read, the one
    // that `end` stopped in is not, and the wrong branch's was never reached.
    EXPECT_EQ(main.ReadMarks(), (std::vector<uint8_t>{1, 1, 1, 1, 0, 0}));
}

TEST_F(ArchiveScript, WithAnIndexOnlyTheIndexIsSearched) {
    folder_.WriteFile("loose.bin", "");
    CScript script;
    EXPECT_FALSE(script.Load("missing.bin"));
    EXPECT_FALSE(script.Load(folder_.EnginePath() + "\\loose.bin"));
    EXPECT_FALSE(script.Load("other.bin"));  // present, but not a script
    // A refused load must leave the script empty, with no instructions from the failed attempt.
    EXPECT_EQ(script.InstructionCount(), 0);
    EXPECT_TRUE(script.Code().empty());
}

TEST_F(ArchiveScript, WithoutAnIndexTheNameIsADiskPath) {
    CompiledScriptFile script;
    std::vector<std::string> errors;
    ASSERT_TRUE(AssembleScript("bank 0\nend\n", "disk.vss", script, errors));
    const std::vector<uint8_t> image = script.Write();
    folder_.WriteFile("disk.bin", std::string(image.begin(), image.end()));
    // TearDown still holds the pack through pack_, so clearing the global loses nothing.
    g_pPack = nullptr;
    CScript machine;
    EXPECT_TRUE(machine.Load(folder_.EnginePath() + "\\disk.bin"));
    EXPECT_TRUE(machine.GotoBank(0));
    // This name exists in the archive but not as a file on disk, so without an index it is not
    // found.
    EXPECT_FALSE(machine.Load("main.bin"));
}

// A compiled script of one instruction and `strings` empty strings, which
// cost one byte each in the file and far more in memory.
std::vector<uint8_t> EmptyStrings(uint32_t strings) {
    CompiledScriptFile script;
    script.code = {{static_cast<int32_t>(ScriptOp::End), 0}};
    std::vector<uint8_t> bytes = script.Write();
    // The script has no strings, variable names or functions, so the file ends with three zero
    // counts of four bytes each.
    const size_t at = bytes.size() - 12;  // the string count, then the two empty counts
    for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<uint8_t>(strings >> (8 * b));
    // An empty string is stored as its closing NUL alone, so a count of 3 is followed by three
    // zero bytes.
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4), strings, 0);
    return bytes;
}

// Each row builds its own archive and loads it under a budget. A load must either give every
// string or fail without an exception and leave none behind, and in both cases stay under the
// shared limits for memory and time.
TEST(HostileScript, EmptyStringsLoadOrFailInBoundedTimeAndMemory) {
    constexpr uint32_t kMax = CompiledScriptFile::kMaxStrings;
    struct Row {
        const char* name;
        uint32_t strings;
        // SIZE_MAX means no limit in practice; the last row allows 16 << 20 bytes, which is 16 MB.
        size_t budget;  // bytes the load may hold
        bool loads;
    };
    const Row rows[] = {
        {"as many as a script may hold", kMax, SIZE_MAX, true},
        {"one more", kMax + 1, SIZE_MAX, false},
        {"60 million", 60'000'000, SIZE_MAX, false},
        {"as many as a script may hold, without the memory for them", kMax, size_t{16} << 20, false},
    };
    for (const Row& row : rows) {
        ScopedTempFolder folder;
        CPacWriter writer;
        ASSERT_TRUE(writer.Add("main.bin", EmptyStrings(row.strings)));
        std::vector<uint8_t> archive;
        ASSERT_TRUE(writer.Build(PackMethod::Zlib, CHuffmanEncoder::Tree::Optimal, archive));
        folder.WriteFile("Script.pac", std::string(archive.begin(), archive.end()));
        CPack pack;
        ASSERT_TRUE(pack.AddArchive(folder.EnginePath() + "\\Script.pac"));
        CPack* const saved = g_pPack;
        g_pPack = &pack;
        {
            CScript script;
            // Starts as the wrong answer, so a Load that throws before assigning cannot pass the
            // check below.
            bool loaded = !row.loads;
            const RunCost cost = MeasureRun([&] { EXPECT_NO_THROW(loaded = script.Load("main.bin")) << row.name; },
                                            row.budget);
            EXPECT_EQ(loaded, row.loads) << row.name;
            EXPECT_EQ(script.Strings().size(), row.loads ? row.strings : 0u) << row.name;
            EXPECT_LT(cost.peakBytes, kHostileLoadBytes) << row.name;
            EXPECT_LT(cost.seconds, kHostileLoadSeconds) << row.name;
            std::printf("%s: %.2f s, %zu MB at most\n", row.name, cost.seconds, cost.peakBytes >> 20);
        }
        // The pack is a local of this loop pass, so the global must stop pointing at it before the
        // pass ends.
        g_pPack = saved;
    }
}

// The sample game's Script.pac holds one compiled script for each script
// source under demo/script, one data table for each table source, and
// nothing else: a file whose source is gone must not linger in the archive.
TEST(SampleGameScripts, TheArchiveHoldsExactlyTheCurrentSources) {
    namespace fs = std::filesystem;
    const fs::path sources = fs::path(VEMRA_SOURCE_DIR) / "demo" / "script";
    std::vector<std::string> expected;
    for (const fs::directory_entry& e : fs::directory_iterator(sources)) {
        const fs::path extension = e.path().extension();
        // Other files may lie beside the sources; they are not packed and do not count.
        if (extension != ".vss" && extension != ".tbl") continue;
        std::string name = e.path().stem().string() + (extension == ".vss" ? ".bin" : ".dat");
        ToLowerName(name);  // as the index keeps its names
        expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    // Without this, an empty source folder and an empty archive would compare equal and the test
    // would prove nothing.
    ASSERT_FALSE(expected.empty());

    const std::string archive = std::string(VEMRA_BINARY_DIR) + "/game/Script.pac";
    ASSERT_TRUE(fs::exists(archive)) << archive << " is made by the demo_game target";
    CPack pack;
    ASSERT_TRUE(pack.AddArchive(platform::ToEnginePath(archive)));
    std::vector<std::string> packed;
    for (const ResourceEntry& entry : pack.Entries()) packed.push_back(entry.name);
    // Neither the folder listing nor the archive promises this order, so both lists are sorted.
    // Comparing them whole also catches missing, extra and doubled entries.
    std::sort(packed.begin(), packed.end());
    EXPECT_EQ(packed, expected);

    CPack* const saved = g_pPack;
    g_pPack = &pack;
    // Matching names are not enough: each entry is also loaded through the pack, tables by
    // CDataTable and the rest by CScript.
    for (const std::string& name : packed) {
        if (name.ends_with(".dat")) {
            EXPECT_GT(CDataTable::Load(name)->RowCount(), 0) << name;
            continue;
        }
        CScript script;
        EXPECT_TRUE(script.Load(name)) << name;
    }
    g_pPack = saved;
}

}  // namespace
