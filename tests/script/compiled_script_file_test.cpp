/*
 * Checks how a compiled script is stored as bytes and how loading one sets up the script machine.
 * Most tests start from one small complete script, write it out, damage or extend the bytes, and
 * load the result into a fresh or already loaded machine. They then compare what the machine
 * holds: code, strings, variables, function records, read marks and name. A refused load must
 * leave the machine empty, and an accepted one must leave nothing of the script loaded before it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "script_fixture.h"

namespace {

using Op = ScriptOp;

// Fills each section of the format, so that a cut or a changed count can hit any of them. It
// writes out to exactly 132 bytes, and the offsets in the tests below depend on that: changing an
// instruction, string or name here means recomputing them.
CompiledScriptFile FullScript() {
    CompiledScriptFile file = MakeScript({Ins(Op::Bank, 7), Ins(Op::Block, 0), Ins(Op::LoadImmediate, -5),
                                          Ins(Op::End)},
                                         2, {"first", "", "\x82\xa0"});
    ScriptFunctionRecord r{};
    r.bank = 7;
    for (int i = 0; i < 8; ++i) {
        // Only the first two entries name variables, 0 and 1; the first negative entry ends the
        // list.
        r.parameter[i] = i < 2 ? i : -1;
        r.defaults[i] = 100 + i;
    }
    file.functions.push_back(r);
    return file;
}

// Overwrites four bytes in place, lowest byte first, as the format stores its counts: 5 becomes 05
// 00 00 00. The caller must keep at + 3 inside the vector.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(CompiledScriptFile, WritesTheStoredLayoutAndReadsItBack) {
    const CompiledScriptFile file = FullScript();
    const std::vector<uint8_t> bytes = file.Write();
    // n, 4 instructions, s, 3 strings, v, 2 names, f, 1 record.
    ASSERT_EQ(bytes.size(), 4u + 32 + 4 + (6 + 1 + 3) + 4 + 6 + 4 + 68);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[4], 27);  // Bank
    EXPECT_EQ(bytes[8], 7);
    // Instructions take 8 bytes, opcode then operand, so the third one starts at 4 + 2 * 8 = 20
    // and its operand at 24.
    EXPECT_EQ(std::memcmp(&bytes[4 + 16 + 4], "\xfb\xff\xff\xff", 4), 0);  // -5 little-endian

    CFile in;
    in.OpenView(bytes);
    CompiledScriptFile back;
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.Write(), bytes);
    EXPECT_EQ(back.strings, file.strings);
    EXPECT_EQ(back.variableNames, file.variableNames);
    ASSERT_EQ(back.functions.size(), 1u);
    EXPECT_EQ(back.functions[0].defaults[7], 107);
}

// Loading stops after the last function record and does not require the file to end there.
TEST(CompiledScriptFile, TrailingBytesAreIgnored) {
    std::vector<uint8_t> bytes = FullScript().Write();
    bytes.insert(bytes.end(), {1, 2, 3});
    RecordingDecode machine;
    EXPECT_TRUE(LoadBytes(machine, bytes));
}

// Script files come from outside: a cut that leaves a count larger than the
// rest of the file fails, and the machine is left empty rather than half
// loaded. Any other cut reads on as the stream does: missing counts are 0 and
// a string cut by the end is what is left of it.
TEST(CompiledScriptFile, TruncationsFailOnlyWhereACountNoLongerFits) {
    const std::vector<uint8_t> bytes = FullScript().Write();
    ASSERT_EQ(bytes.size(), 132u);
    // The sections start at 0 (instructions), 36 (strings), 50 (variables) and 60 (records). A cut
    // at 45 keeps the five letters of "first" but not its terminator, so the first string is whole
    // and the other two come out empty. A cut at 57 falls among the names, yet both variables
    // exist, because the count of 2 was read intact and fits the 3 bytes left.
    struct Row {
        const char* name;
        size_t length;
        bool loads;
        std::vector<std::string> strings;
        size_t variables;
        size_t functions;
    } rows[] = {
        {"empty file", 0, false, {}, 0, 0},
        {"instruction count cut", 3, false, {}, 0, 0},
        {"instructions cut", 20, false, {}, 0, 0},
        {"last instruction cut", 35, false, {}, 0, 0},
        {"ends after the code", 36, true, {}, 0, 0},
        {"string count cut", 38, false, {}, 0, 0},
        {"ends inside the first string", 45, true, {"first", "", ""}, 0, 0},
        {"ends inside the last string", 48, true, {"first", "", "\x82"}, 0, 0},
        {"ends after the strings", 50, true, {"first", "", "\x82\xa0"}, 0, 0},
        {"variable count cut", 52, false, {}, 0, 0},
        {"ends inside the names", 57, true, {"first", "", "\x82\xa0"}, 2, 0},
        {"ends after the names", 60, true, {"first", "", "\x82\xa0"}, 2, 0},
        {"record count cut", 62, false, {}, 0, 0},
        {"record cut", 100, false, {}, 0, 0},
        {"last byte missing", 131, false, {}, 0, 0},
        {"whole file", 132, true, {"first", "", "\x82\xa0"}, 2, 1},
    };
    for (const Row& row : rows) {
        RecordingDecode machine;
        // A full script is loaded first, so that a failed load has something to clear; on a new
        // machine the checks for emptiness would pass even if nothing were discarded.
        ASSERT_TRUE(LoadScript(machine, FullScript()));
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(row.length));
        ASSERT_EQ(LoadBytes(machine, cut), row.loads) << row.name;
        EXPECT_EQ(machine.InstructionCount(), row.loads ? 4 : 0) << row.name;
        EXPECT_EQ(machine.Code().size(), row.loads ? 4u : 0u) << row.name;
        EXPECT_EQ(machine.Strings(), row.strings) << row.name;
        EXPECT_EQ(machine.Variables().size(), row.variables) << row.name;
        EXPECT_EQ(machine.Functions().size(), row.functions) << row.name;
        EXPECT_EQ(machine.ReadMarks().size(), row.loads ? 1u : 0u) << row.name;
        EXPECT_EQ(machine.ScriptName(), row.loads ? "test.bin" : "") << row.name;
    }
    // Every cut either loads or leaves the machine empty.
    for (size_t length = 0; length < bytes.size(); ++length) {
        RecordingDecode machine;
        ASSERT_TRUE(LoadScript(machine, FullScript()));
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
        // Cuts that load are covered by the table above; only refused ones must show an empty
        // machine.
        if (LoadBytes(machine, cut)) continue;
        EXPECT_EQ(machine.InstructionCount(), 0) << "length " << length;
        EXPECT_TRUE(machine.Code().empty()) << "length " << length;
        EXPECT_TRUE(machine.Strings().empty()) << "length " << length;
        EXPECT_TRUE(machine.Variables().empty()) << "length " << length;
        EXPECT_TRUE(machine.ReadMarks().empty()) << "length " << length;
        EXPECT_TRUE(machine.Functions().empty()) << "length " << length;
        EXPECT_EQ(machine.ScriptName(), "") << "length " << length;
    }
}

TEST(CompiledScriptFile, CountsBeyondTheFileFail) {
    const std::vector<uint8_t> good = FullScript().Write();
    // 4 bytes of count and 4 * 8 of code put the string count at 36; the same sums give 50 for the
    // variable count and 60 for the record count.
    const size_t sAt = 4 + 32;
    const size_t vAt = sAt + 4 + 10;
    const size_t fAt = vAt + 4 + 6;
    // A count can fit the file and still ruin it. With 5 instructions the fifth takes the string
    // count and "firs", and the next count is read from "t", two zero bytes and 0x82, which is
    // 0x82000074. The 64 variables would fit in the 78 bytes left, so only the limit on variables
    // refuses them. 0x40000000 records of 68 bytes make a product that wraps to 0 in 32 bits, so a
    // size check done in 32 bits would let them through.
    struct Row {
        const char* name;
        size_t at;
        uint32_t value;
    } rows[] = {
        {"no instructions", 0, 0},
        {"instruction count one too many", 0, 5},
        {"huge instruction count", 0, 0xFFFFFFFFu},
        {"huge string count", sAt, 0x7FFFFFFFu},
        {"string count one too many", sAt, 4},
        {"64 variables", vAt, 64},
        {"huge variable count", vAt, 0xFFFFFFFFu},
        {"record count one too many", fAt, 2},
        {"huge record count", fAt, 0x40000000u},
    };
    for (const Row& row : rows) {
        std::vector<uint8_t> bytes = good;
        PutU32(bytes, row.at, row.value);
        RecordingDecode machine;
        EXPECT_FALSE(LoadBytes(machine, bytes)) << row.name;
        EXPECT_TRUE(machine.Code().empty()) << row.name;
    }
}

// The limit is on the number of variables itself: the file is well formed in both cases.
TEST(CompiledScriptFile, SixtyThreeVariablesLoadSixtyFourFail) {
    for (int count : {63, 64}) {
        RecordingDecode machine;
        const bool loaded = LoadScript(machine, MakeScript({Ins(Op::End)}, count));
        EXPECT_EQ(loaded, count == 63) << count;
        EXPECT_EQ(machine.Variables().size(), count == 63 ? 63u : 0u);
    }
}

TEST(CompiledScriptFile, BlockCountComesFromTheLastBlock) {
    // The count is the operand of the last Block plus one, whatever came before: 0, 5, 2 gives 3.
    // Without a Block it is 1. An operand of -1 gives 0 and still loads, -2 would give a negative
    // count, and 0x7FFFFFFF plus one would overflow, so both are refused.
    struct Row {
        const char* name;
        std::vector<int32_t> blocks;
        bool loads;
        int32_t blockCount;
    } rows[] = {
        {"last counts, not largest", {0, 5, 2}, true, 3},
        {"no block", {}, true, 1},
        {"single block 9", {9}, true, 10},
        {"last block -1 leaves no read mark", {3, -1}, true, 0},
        {"last block below -1", {3, -2}, false, 0},
        {"absurd last block", {0x7FFFFFFF}, false, 0},
    };
    for (const Row& row : rows) {
        CompiledScriptFile file;
        for (int32_t b : row.blocks) file.code.push_back(Ins(Op::Block, b));
        file.code.push_back(Ins(Op::End));
        RecordingDecode machine;
        ASSERT_EQ(LoadScript(machine, file), row.loads) << row.name;
        EXPECT_EQ(machine.BlockCount(), row.blockCount) << row.name;
        EXPECT_EQ(machine.ReadMarks(), std::vector<uint8_t>(static_cast<size_t>(row.blockCount), 0)) << row.name;
    }
}

TEST(CompiledScriptFile, TheFirstRecordOfABankWins) {
    CompiledScriptFile file = MakeScript({Ins(Op::Bank, 7), Ins(Op::End)}, 1);
    ScriptFunctionRecord first{7, {0, -1, -1, -1, -1, -1, -1, -1}, {11}};
    ScriptFunctionRecord second{7, {0, -1, -1, -1, -1, -1, -1, -1}, {22}};
    file.functions = {first, second};
    RecordingDecode machine;
    ASSERT_TRUE(LoadScript(machine, file));
    ASSERT_EQ(machine.Functions().size(), 1u);
    EXPECT_EQ(machine.Functions().at(7).defaults[0], 11);
    // 99999 stands for an argument that was not given, so the record's default is bound, and its
    // value tells which record was kept.
    const int32_t values[8] = {99999};
    machine.BindArguments(7, values);
    EXPECT_EQ(machine.Variables()[0], 11);
}

TEST(CompiledScriptFile, ASecondLoadDiscardsTheFirst) {
    RecordingDecode machine;
    ASSERT_TRUE(LoadScript(machine, FullScript(), "one.bin"));
    // Changes the marks, variables and register from their initial values, so that anything
    // carried over into the second script shows up.
    machine.ReadMarks()[0] = 1;
    machine.Variables()[1] = 9;
    machine.SetRegA(3);
    ASSERT_TRUE(LoadScript(machine, MakeScript({Ins(Op::Block, 1), Ins(Op::End)}, 1, {"x"}), "two.bin"));
    EXPECT_EQ(machine.ScriptName(), "two.bin");
    EXPECT_EQ(machine.ReadMarks(), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(machine.Variables(), std::vector<int32_t>{0});
    EXPECT_EQ(machine.Strings(), std::vector<std::string>{"x"});
    EXPECT_TRUE(machine.Functions().empty());
    EXPECT_EQ(machine.RegA(), 0);
    EXPECT_EQ(machine.Pc(), 0);
    EXPECT_EQ(machine.CurrentBlock(), -1);
}

}  // namespace
