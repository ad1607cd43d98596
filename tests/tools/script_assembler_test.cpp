/*
 * Tests the script assembler together with its disassembler and the machine that runs the result.
 * Source goes through Assemble to a CompiledScriptFile, which is then either inspected directly,
 * sent through a listing and back, or written to bytes and loaded by Machine. Machine records the
 * commands it meets instead of performing them, so tests can check both the variables and the
 * calls. One test runs a real CScript with replaced command bodies to check how a call comes back
 * to its caller. The error tests feed bad source and compare the message and the line it names.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/file.h"
#include "script/compiled_script_file.h"
#include "script/command_dispatcher.h"
#include "script/decode.h"
#include "script/script.h"
#include "script/script_command.h"
#include "script/script_op.h"
#include "tools/common/script_assembler.h"
#include "tools/common/script_disassembler.h"
#include "tools/common/script_text_literal.h"

namespace {

using Op = ScriptOp;

// For source that must assemble. Failure is reported with all messages joined, but the output is
// still returned, so the calling test goes on.
CompiledScriptFile Assemble(const std::string& source) {
    CompiledScriptFile out;
    std::vector<std::string> errors;
    const bool ok = AssembleScript(source, "test.vss", out, errors);
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_TRUE(ok) << all;
    EXPECT_TRUE(errors.empty()) << all;
    return out;
}

// Source -> bytes -> listing -> bytes.
void ExpectRoundTrip(const CompiledScriptFile& script, const char* what) {
    const std::vector<uint8_t> bytes = script.Write();
    const std::string listing = DisassembleScript(script, "test.bin");
    CompiledScriptFile again;
    std::vector<std::string> errors;
    ASSERT_TRUE(AssembleScript(listing, "listing.vss", again, errors))
        << what << "\n" << (errors.empty() ? "" : errors[0]) << "\n" << listing;
    // Bytes are compared, not structures, so any difference that would reach a file counts.
    EXPECT_EQ(again.Write(), bytes) << what << "\n" << listing;
    // The listing must also come out the same the second time, which shows that listing a
    // reassembled script changes nothing.
    EXPECT_EQ(DisassembleScript(again, "test.bin"), listing) << what;
}

// Runs a script's bank 0 (or from its start) and records the commands.
class Machine : public CDecode {
public:
    struct Call {
        int32_t id;
        std::vector<int32_t> args;
        std::vector<int32_t> types;
    };
    std::vector<Call> calls;
    // Given back for every command, so a script that assigns a command's result receives this
    // number.
    int32_t answer = 0;

    bool Start(const CompiledScriptFile& script) {
        // Goes through the written bytes and not the structure, so the file format is tested along
        // with the code.
        const std::vector<uint8_t> bytes = script.Write();
        CFile file;
        file.OpenView(bytes);
        if (!LoadFromStream(file, "test.bin")) return false;
        GotoBank(0);
        return true;
    }
    void RunToEnd() {
        // The limit on steps keeps a script that loops forever from hanging the test run; the
        // checks on its variables then fail instead.
        for (int guard = 0; guard < 100000 && Step() != StepResult::End; ++guard) {
        }
    }
    int32_t Var(size_t i) const { return Variables().at(i); }

protected:
    int32_t ExecuteCommand(int32_t id, const Arguments& a) override {
        Call c{id, {}, {}};
        // Pc() is still at the CallCommand being run. Its operand holds the command's id in the
        // low 16 bits and the argument count in the high 16, so `500, 40` is stored as 40 * 65536
        // + 500. The shift is done unsigned so that a count of 0x8000 or more does not turn
        // negative.
        const int32_t count = static_cast<int32_t>(static_cast<uint32_t>(Code()[static_cast<size_t>(Pc())].operand) >> 16);
        // At most 32 arguments are read, even if the operand claims more, as a raw `op` line can.
        for (int32_t i = 0; i < count && i < 32; ++i) {
            c.args.push_back(a[static_cast<size_t>(i)]);
            c.types.push_back(ArgTypes()[static_cast<size_t>(i)]);
        }
        calls.push_back(c);
        return answer;
    }
};

// Used for its form and not run: it mixes statements, an explicit block, escapes, quoted names,
// bank parameters, a raw function record and raw instructions, including a command id that is
// given as a bare number.
constexpr const char* kRichSource = R"(; a bit of everything
var count
var total
var "表示名"

string "unused entry"

bank 0 start
    count = 0
    total = 0
loop:
    count++
    total += count * 2
    if count < 5 goto loop
    block greeting
    DebugPrint("こんにちは\n\"世界\"", 3, -count)
    Message("\x82")   // a lone lead byte, stored as written
    total = Random(10)
    total <<= 1
    if !(total >= 4 && count != 0) goto done
    CallLabel(helper, 7, default)
done:
    end

bank 12 helper (count = 1, total)
    RETURN()

function 12 raw 0 1 -1 3 -1 -1 -1 -1 / 5 6 7 8 9 10 11 12
    op 77 -3
    op CallCommand 500, 40
)";

TEST(ScriptAssembler, SourceListingAndBytesRoundTrip) {
    const CompiledScriptFile script = Assemble(kRichSource);
    ASSERT_FALSE(script.code.empty());
    ExpectRoundTrip(script, "rich source");
    // The text is stored in code page 932 with its escapes resolved.
    EXPECT_EQ(script.strings[0], "unused entry");
    EXPECT_EQ(script.strings[1], "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\n\"\x90\xa2\x8a\x45\"");
    // Half of a two-byte character is not valid text, yet it must be kept as the single byte it
    // is.
    EXPECT_EQ(script.strings[2], "\x82");
    EXPECT_EQ(script.variableNames[2], "\x95\x5c\x8e\xa6\x96\xbc");
}

// Any stored script lists as source that gives its bytes back, however odd.
TEST(ScriptDisassembler, OddScriptsRoundTrip) {
    // Builds the structure by hand, since much of this cannot be written as ordinary statements:
    // unknown opcodes, operands on instructions like Add, extreme labels, and a call whose operand
    // has all bits set, which claims 65535 arguments.
    CompiledScriptFile odd;
    odd.code = {{-1, 5},
                {60, -7},
                {static_cast<int32_t>(Op::Add), 3},
                {static_cast<int32_t>(Op::CallCommand), static_cast<int32_t>(0xFFFFFFFFu)},
                {static_cast<int32_t>(Op::Label), INT_MIN},
                {static_cast<int32_t>(Op::LoadImmediate), INT_MIN},
                {static_cast<int32_t>(Op::PushArgument), 1},
                {static_cast<int32_t>(Op::Block), -4}};
    // The two equal entries must both survive, because merging them would shift every later index.
    // The fifth has a two-byte character that ends in the backslash's own byte value, followed by
    // a real backslash.
    odd.strings = {"", "dup", "dup", "tab\tand\x01", "\x81\x5c\\", "\x87\x90", "\xff\xfe"};
    // Keywords, a command's name, duplicates, an empty name and one starting with a digit: the
    // listing has to carry them although a plain `var` line would refuse some of them.
    odd.variableNames = {"end", "x", "x", "", "Message", "\x82\xa0", "9lives"};
    // Two records share bank 3, so records cannot be keyed by their bank and must keep their
    // order.
    odd.functions = {{3, {-1, 0, 0, 0, 0, 0, 0, 0}, {0}},
                     {3, {6, 5, -2, -1, -1, -1, -1, -1}, {1, 2, 0, 0, 0, 0, 0, 0}},
                     {-8, {1, 1, 1, 1, 1, 1, 1, 1}, {INT_MIN, -1, 0, 1, INT_MAX, 0, 0, 7}},
                     {0, {-1, -1, -1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0, 0, 0}}};
    ExpectRoundTrip(odd, "odd script");
}

TEST(ScriptTextLiteral, QuotesAnyBytesBackToThemselves) {
    // The last row gives its length because the constructor would otherwise stop at the NUL.
    // Quoting has to handle that byte even though a script's own texts may not contain it.
    const std::string rows[] = {"plain", "\x82\xa0\x82\xa2", "\x83\x5c", "a\"b\\c", "\n\r\t\x7f", "\x87\x90",
                                "\x82", "\xa0\xdf", std::string("nul\0in", 6)};
    for (const std::string& bytes : rows) {
        const std::string quoted = QuoteScriptText(bytes);
        ASSERT_GE(quoted.size(), 2u);
        std::string back;
        std::string error;
        // UnquoteScriptText expects the inside of the literal, so the surrounding quotes are cut
        // off first.
        ASSERT_TRUE(UnquoteScriptText(quoted.substr(1, quoted.size() - 2), back, error)) << quoted << " " << error;
        EXPECT_EQ(back, bytes) << quoted;
    }
}

TEST(ScriptAssembler, GeneratedCodeComputesWhatTheSourceSays) {
    // Each body starts with a, b and c at 0 and is judged by their values at the end. For compound
    // assignment, a goes 10, 15, 14, 42 and 42 / 4 = 10; b goes 7, 3, 24, 12; c goes 12, 13, 9,
    // 10. In the bits row, with a = 6, b is 7 ^ 2 = 5 and c is 24 + (-6 >> 1) = 24 - 3 = 21, so
    // the right shift keeps the sign. Dividing by zero gives 0, both when run and when folded.
    struct Row {
        const char* name;
        const char* body;
        std::vector<int32_t> expected;  // variables a, b, c
    } rows[] = {
        {"precedence", "a = 2\nb = 3\nc = a + b * 4 - 1", {2, 3, 13}},
        {"parentheses", "a = 2\nb = 3\nc = (a + b) * 4", {2, 3, 20}},
        {"left to right", "a = 20\nb = 3\nc = a - b - 1", {20, 3, 16}},
        {"division truncates", "a = -7\nb = 2\nc = a / b", {-7, 2, -3}},
        {"remainder", "a = -7\nb = 2\nc = a % b", {-7, 2, -1}},
        {"division by zero", "a = 5\nb = 0\nc = a / b + a % b", {5, 0, 0}},
        {"folded division by zero", "c = 5 / 0", {0, 0, 0}},
        {"unary minus", "a = 4\nb = -a\nc = - -a", {4, -4, 4}},
        {"not and complement", "a = 0\nb = !a\nc = ~a", {0, 1, -1}},
        {"comparisons", "a = 3\nb = (a < 4) + (a <= 3) * 2 + (a > 3) * 4 + (a >= 4) * 8\nc = (a == 3) + (a != 3) * 2",
         {3, 3, 1}},
        {"logic", "a = 2\nb = a && 0 || a\nc = a && a", {2, 1, 1}},
        {"bits and shifts", "a = 6\nb = (a | 1) ^ (a & 3)\nc = (a << 2) + (-a >> 1)", {6, 5, 21}},
        {"compound assignment", "a = 10\na += 5\na -= 1\na *= 3\na /= 4\nb = 7\nb %= 4\nb <<= 3\nb >>= 1\nc = 12\nc |= 1\n"
                                "c &= 9\nc ^= 3",
         {10, 12, 10}},
        {"increment and decrement", "a++\na++\nb--", {2, -1, 0}},
        {"constants", "a = default\nb = center\nc = 0xFFFFFFFF", {99999, -999999, -1}},
        {"wrapping", "a = 2147483647\na += 1\nb = -2147483648\nc = 0x7FFFFFFF + 1", {INT_MIN, INT_MIN, INT_MIN}},
        {"loop with a conditional jump", "again:\na++\nb += a\nif a < 10 goto again", {10, 55, 0}},
        {"jump forward and back",
         "goto second\nfirst:\na = 1\ngoto out\nsecond:\nb = 2\ngoto first\nout:\nc = a + b", {1, 2, 3}},
        {"constant condition", "if 0 goto skip\na = 1\nskip:\nif 1 goto out\nb = 1\nout:", {1, 0, 0}},
        {"condition on a plain value", "a = 3\nback:\na--\nb++\nif a goto back", {0, 3, 0}},
        {"bank names are constants", "a = sub\nb = start", {77, 0, 0}},
    };
    for (const Row& row : rows) {
        // The body needs no `end`, because the assembler closes each bank with one. The second
        // bank gives the last row the name `sub`, whose value is its number 77.
        const std::string source = std::string("var a\nvar b\nvar c\nbank 0 start\n") + row.body + "\nbank 77 sub\n";
        const CompiledScriptFile script = Assemble(source);
        Machine m;
        ASSERT_TRUE(m.Start(script)) << row.name;
        m.RunToEnd();
        EXPECT_EQ(m.Variables(), row.expected) << row.name;
        // Arithmetic and jumps must be done by the machine's own instructions, without calling any
        // command.
        EXPECT_TRUE(m.calls.empty()) << row.name;
    }
}

TEST(ScriptAssembler, CommandsGetTheirArgumentsInOrderAndTheirResult) {
    const CompiledScriptFile script = Assemble(R"(
var a
var b
bank 0
    a = 4
    DebugPrint("first", a * 2, "second", "first")
    b = Random(6)
    b += GetVariable(3)
    Nop11()
)");
    Machine m;
    m.answer = 5;
    ASSERT_TRUE(m.Start(script));
    m.RunToEnd();
    ASSERT_EQ(m.calls.size(), 4u);
    EXPECT_EQ(m.calls[0].id, static_cast<int32_t>(ScriptCommand::DebugPrint));
    // A text is passed as its index in the string table and a number as its value: "first" is 0, a
    // * 2 is 8, "second" is 1, and the repeated "first" is 0 again.
    EXPECT_EQ(m.calls[0].args, (std::vector<int32_t>{0, 8, 1, 0}));
    // The type is 1 for a text and 0 for a number, which is how a command tells index 0 from the
    // value 0.
    EXPECT_EQ(m.calls[0].types, (std::vector<int32_t>{1, 0, 1, 1}));
    EXPECT_EQ(script.strings, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(m.calls[1].id, static_cast<int32_t>(ScriptCommand::Random));
    EXPECT_EQ(m.calls[1].args, std::vector<int32_t>{6});
    EXPECT_EQ(m.calls[3].id, 11);
    // Random sets b to 5 and GetVariable adds another 5.
    EXPECT_EQ(m.Var(1), 10);
}

// A command stands first in its own block with its arguments after the
// block's start, and the instruction after its call is a Nop40, so that a
// return or a load that resumes "one after the call" loses nothing.
TEST(ScriptAssembler, EveryCommandStartsItsOwnBlockAndIsFollowedByANop) {
    const CompiledScriptFile script = Assemble(kRichSource);
    int calls = 0;
    // Not reset at a bank, so the numbers must run on from 0 through the whole script.
    int32_t lastBlock = -1;
    for (size_t i = 0; i < script.code.size(); ++i) {
        const ScriptInstruction& ins = script.code[i];
        if (ins.opcode == static_cast<int32_t>(Op::Block)) {
            EXPECT_EQ(ins.operand, lastBlock + 1) << "blocks are numbered in order, at " << i;
            lastBlock = ins.operand;
        }
        // Command 500 comes from a raw `op` line, which is stored as written, without a block or a
        // Nop40 around it.
        if (ins.opcode != static_cast<int32_t>(Op::CallCommand) || (static_cast<uint32_t>(ins.operand) & 0xFFFF) == 500) {
            continue;
        }
        ++calls;
        ASSERT_LT(i + 1, script.code.size());
        EXPECT_EQ(script.code[i + 1].opcode, static_cast<int32_t>(Op::Nop40)) << "after the call at " << i;
        // Walks back from the call to the nearest Block. Everything on the way belongs to this
        // command, so a jump, a label or another call there would break the rule.
        size_t j = i;
        while (j > 0 && script.code[j - 1].opcode != static_cast<int32_t>(Op::Block)) {
            --j;
            const int32_t op = script.code[j].opcode;
            EXPECT_NE(op, static_cast<int32_t>(Op::CallCommand)) << "a second command in the block of " << i;
            EXPECT_NE(op, static_cast<int32_t>(Op::Label)) << "a label inside the block of " << i;
            EXPECT_NE(op, static_cast<int32_t>(Op::Jump)) << "a jump inside the block of " << i;
        }
        // Reaching index 0 means that no Block was found before the call.
        EXPECT_GT(j, 0u) << "the call at " << i << " has no block";
    }
    // DebugPrint, Message, Random and CallLabel in bank 0 and RETURN in bank 12; the count shows
    // that the loop did not pass for lack of calls.
    EXPECT_EQ(calls, 5);
}

// A call within the script and its return, done the way the flow commands
// do it: the return goes back to the caller's block and passes its first
// command, and the step that ran the return advances once more. The caller
// must go on with the statement after the call, intact.
int32_t g_callerBlock = -1;

// Notes the caller's block before leaving it, since GotoBank moves the script away. There is one
// slot, which is enough for a call one level deep.
int32_t TestCallLabel(const CommandCall& call) {
    g_callerBlock = call.script.CurrentBlock();
    call.script.GotoBank(call.a[0]);
    return 0;
}

int32_t TestReturn(const CommandCall& call) {
    call.script.GotoBlock(g_callerBlock);
    // The block begins with the CallLabel itself; without this step it would run again and the
    // script would call bank 5 forever.
    call.script.SkipToNextCommand();
    return 0;
}

TEST(ScriptAssembler, ACallReturnsToTheStatementAfterIt) {
    const CompiledScriptFile script = Assemble(R"(
var b
var a
bank 0
    a = 1
    CallLabel(5)
    b = a + 10
    end
bank 5
    a = 7
    RETURN()
)");
    const CommandBody savedCall = ReplaceCommandBody(static_cast<int32_t>(ScriptCommand::CallLabel), &TestCallLabel);
    const CommandBody savedReturn = ReplaceCommandBody(static_cast<int32_t>(ScriptCommand::RETURN), &TestReturn);
    CScript s;
    const std::vector<uint8_t> bytes = script.Write();
    CFile file;
    file.OpenView(bytes);
    ASSERT_TRUE(s.LoadFromStream(file, "test.bin"));
    ASSERT_TRUE(s.GotoBank(0));
    for (int guard = 0; guard < 1000 && s.Step() != StepResult::End; ++guard) {
    }
    // The command table is shared by the whole process, so the original bodies go back before the
    // result is checked.
    ReplaceCommandBody(static_cast<int32_t>(ScriptCommand::CallLabel), savedCall);
    ReplaceCommandBody(static_cast<int32_t>(ScriptCommand::RETURN), savedReturn);
    // Variables are shared between banks, so b is computed from the 7 set in bank 5, not from the
    // caller's 1. A return that landed too early or too late would not give 17.
    EXPECT_EQ(s.Variables(), (std::vector<int32_t>{17, 7}));
}

TEST(ScriptAssembler, BankParametersBecomeRecords) {
    const CompiledScriptFile script = Assemble(R"(
var x
var y
bank 3 third (y = 5, x)
bank 4
function 9 (1 = -2)
)");
    // Bank 4 has no parameters and gets no record; the `function` line adds one without adding any
    // code.
    ASSERT_EQ(script.functions.size(), 2u);
    const ScriptFunctionRecord& r = script.functions[0];
    EXPECT_EQ(r.bank, 3);
    // Parameters are stored as variable indices in the order written, y = 1 before x = 0, and -1
    // marks an unused place.
    EXPECT_EQ(std::vector<int32_t>(r.parameter, r.parameter + 8), (std::vector<int32_t>{1, 0, -1, -1, -1, -1, -1, -1}));
    // A parameter without a default, like x here, is stored with 0 and cannot be told apart from
    // one that says `= 0`.
    EXPECT_EQ(std::vector<int32_t>(r.defaults, r.defaults + 8), (std::vector<int32_t>{5, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(script.functions[1].bank, 9);
    EXPECT_EQ(script.functions[1].defaults[0], -2);
    // Each bank: its Bank instruction, the scope's start, an End, the scope's end.
    const std::vector<ScriptInstruction> expected = {
        {27, 3}, {3, 0x10000}, {28, 0}, {3, 0x1FFFF}, {27, 4}, {3, 0x20000}, {28, 0}, {3, 0x2FFFF}};
    // The scope markers carry a running number in the high 16 bits, 1 for the first bank and 2 for
    // the second, with 0 in the low half at the start and 0xFFFF at the end. It does not depend on
    // the bank's own number.
    ASSERT_EQ(script.code.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.code[i].opcode, expected[i].opcode) << i;
        EXPECT_EQ(script.code[i].operand, expected[i].operand) << i;
    }
}

TEST(ScriptAssembler, ErrorsNameTheLineAndTheProblem) {
    std::string sixtyFour;
    for (int i = 0; i < 64; ++i) sixtyFour += "var v" + std::to_string(i) + "\n";
    std::string manyArgs = "DebugPrint(\"x\"";
    // The text is the first argument and the numbers 1 to 32 follow, which makes 33.
    for (int i = 1; i < 33; ++i) manyArgs += ", " + std::to_string(i);
    manyArgs += ")";
    struct Row {
        const char* name;
        std::string source;
        // Part of the expected message. Rows that begin with the file name also fix the line; for
        // a call over several lines that is the line where it starts.
        const char* message;
    } rows[] = {
        {"unknown command", "Mesage(1)", "test.vss:1: unknown command 'Mesage'"},
        {"command without parentheses", "Message", "needs its arguments"},
        {"unknown name", "var a\na = b", "test.vss:2: unknown name 'b'"},
        {"undefined label", "bank 0\ngoto nowhere", "test.vss:2: label 'nowhere' is not defined"},
        {"label of another bank", "bank 0\nhere:\nbank 1\ngoto here", "label 'here' is not defined"},
        {"duplicate label", "x:\nx:", "test.vss:2: label 'x' is already defined at line 1"},
        {"64 variables", sixtyFour, "test.vss:64: a script can have at most 63 variables"},
        {"duplicate variable", "var a\nvar a", "declared twice"},
        {"keyword as variable", "var goto", "cannot be a variable name"},
        {"33 arguments", manyArgs, "test.vss:1: DebugPrint takes 1 to 9 arguments (\"format\", [value ×8]), not 33"},
        {"too few arguments", "bank 0\nMessageName(1, 2, \"a\")",
         "test.vss:2: MessageName takes 4 arguments (character (−1 none), picture (−1 none, −2 the speaker's stand), "
         "\"name\", \"text\"), not 3"},
        {"an argument where none is taken", "ClickWait(1)", "test.vss:1: ClickWait takes 0 arguments, not 1"},
        {"too many after the optional ones", "Jump(0, 1, 2, 3, 4, 5, 6, 7, 8, 9)",
         "test.vss:1: Jump takes 1 to 9 arguments (bank, [argument ×8]), not 10"},
        {"none of the required ones", "CallLabel()", "test.vss:1: CallLabel takes 1 to 9 arguments"},
        {"a call over several lines", "var a\n\na = GetTable(1,\n  2)", "test.vss:3: GetTable takes 3 arguments"},
        {"text outside an argument", "var a\na = \"x\"", "a text can only be a command argument"},
        {"command in an expression", "var a\na = 1 + Random(3)", "can only be called as a statement"},
        {"bad escape", "Message(\"\\q\")", "unknown escape"},
        {"open text", "Message(\"abc)", "closing quote"},
        {"number too big", "var a\na = 4294967296", "does not fit in 32 bits"},
        {"duplicate bank", "bank 1\nbank 1", "test.vss:2: bank 1 is already defined at line 1"},
        {"duplicate bank name", "bank 1 a\nbank 2 a", "bank name 'a' is used twice"},
        {"unknown opcode", "op Jmp 3", "unknown opcode 'Jmp'"},
        {"non-constant operand", "var a\nop LoadImmediate a", "expected a constant"},
        {"trailing tokens", "end 5", "unexpected '5' after the statement"},
        {"nothing to assemble", "; only a comment\n", "the script has no instructions"},
        {"character outside code page 932", "Message(\"\xF0\x9F\x98\x80\")", "code page 932 cannot hold"},
        // A stored text ends at its NUL: one inside would shift the table.
        {"NUL in a command text", "Message(\"a\\x00b\")", "test.vss:1: a text cannot hold a NUL byte"},
        {"NUL in a string entry", "string \"\\x00\"", "cannot hold a NUL byte"},
        {"NUL in a variable name", "var \"x\\x00\"", "cannot hold a NUL byte"},
    };
    for (const Row& row : rows) {
        CompiledScriptFile out;
        std::vector<std::string> errors;
        EXPECT_FALSE(AssembleScript(row.source, "test.vss", out, errors)) << row.name;
        std::string all;
        for (const std::string& e : errors) all += e + "\n";
        // Searches the joined messages, so a row passes if its error is among them, even when one
        // mistake leads to more.
        EXPECT_NE(all.find(row.message), std::string::npos) << row.name << ":\n" << all;
    }
}

// A bad line must not stop the assembler or spoil the good lines around it: the two in the middle
// add no errors of their own.
TEST(ScriptAssembler, ReportsEveryBadLineAndGoesOn) {
    CompiledScriptFile out;
    std::vector<std::string> errors;
    EXPECT_FALSE(AssembleScript("Foo(1)\nvar a\na = 1\nBar(2)\n", "s.vss", out, errors));
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 can match at the start alone, so this tests the prefix of the message.
    EXPECT_EQ(errors[0].rfind("s.vss:1:", 0), 0u);
    EXPECT_EQ(errors[1].rfind("s.vss:4:", 0), 0u);
}

// A line break inside the parentheses does not end the statement, and the spaces that follow it
// are ignored.
TEST(ScriptAssembler, ArgumentsMaySpanLines) {
    const CompiledScriptFile script = Assemble("bank 0\nGetTable(1,\n        2,\n        3)\nend\n");
    Machine m;
    ASSERT_TRUE(m.Start(script));
    m.RunToEnd();
    ASSERT_EQ(m.calls.size(), 1u);
    EXPECT_EQ(m.calls[0].args, (std::vector<int32_t>{1, 2, 3}));
}

}  // namespace
