/*
 * Runs small hand-written programs through the script machine, mostly one instruction at a time,
 * and checks the registers, variables, stacks, position and read marks they leave. The usual order
 * is to load a script, set registers or variables, step, and compare; the values must be set after
 * loading, since a load resets them. Commands are not carried out but recorded by the fixture,
 * which also supplies their result. The last test feeds the machine generated programs with
 * extreme operands.
 */
#include <gtest/gtest.h>

#include <climits>

#include "script_fixture.h"

namespace {

using Op = ScriptOp;

// One instruction run on given registers, and the resulting A.
TEST(ScriptMachine, TwoOperandOperations) {
    // B is the left operand and A the right one, and the result replaces A while B stays. Overflow
    // wraps, division or remainder by zero gives 0, and INT_MIN by -1 has a fixed result, although
    // plain C++ leaves these signed cases undefined. Shift counts use their low five bits: 33 & 31
    // is 1, so 256 becomes 128.
    struct Row {
        const char* name;
        Op op;
        int32_t b, a, expected;
    } rows[] = {
        {"add", Op::Add, 2, 3, 5},
        {"add wraps", Op::Add, INT_MAX, 1, INT_MIN},
        {"sub is B - A", Op::Sub, 10, 3, 7},
        {"mul wraps", Op::Mul, 0x10000, 0x10000, 0},
        {"div truncates toward zero", Op::Div, -7, 2, -3},
        {"div negative divisor", Op::Div, 7, -2, -3},
        {"div by zero", Op::Div, 7, 0, 0},
        {"div most negative by -1", Op::Div, INT_MIN, -1, INT_MIN},
        {"mod sign of B", Op::Mod, -7, 2, -1},
        {"mod positive B", Op::Mod, 7, -2, 1},
        {"mod by zero", Op::Mod, 7, 0, 0},
        {"mod most negative by -1", Op::Mod, INT_MIN, -1, 0},
        {"logical or", Op::LogicalOr, 0, 5, 1},
        {"logical or both zero", Op::LogicalOr, 0, 0, 0},
        {"logical and", Op::LogicalAnd, 3, 0, 0},
        {"logical and both set", Op::LogicalAnd, -1, 2, 1},
        {"bit or", Op::BitOr, 0x0F, 0xF0, 0xFF},
        {"bit and", Op::BitAnd, 0x3C, 0x0F, 0x0C},
        {"bit xor", Op::BitXor, 0xFF, 0x0F, 0xF0},
        {"ge equal", Op::CmpGE, 3, 3, 1},
        {"ge less", Op::CmpGE, 2, 3, 0},
        {"le", Op::CmpLE, 2, 3, 1},
        {"gt is B > A", Op::CmpGT, 5, 3, 1},
        {"gt equal", Op::CmpGT, 3, 3, 0},
        {"lt", Op::CmpLT, -1, 0, 1},
        {"eq", Op::CmpEQ, 4, 4, 1},
        {"ne", Op::CmpNE, 4, 4, 0},
        {"shift right is arithmetic", Op::ShiftRight, -16, 2, -4},
        {"shift right uses A and 31", Op::ShiftRight, 256, 33, 128},
        {"shift left", Op::ShiftLeft, 3, 4, 48},
        {"shift left uses A and 31", Op::ShiftLeft, 1, 32, 1},
        {"shift left into the sign", Op::ShiftLeft, 1, 31, INT_MIN},
    };
    for (const Row& row : rows) {
        RecordingDecode m;
        // The End keeps the tested operation from being the last instruction, since running off
        // the code can make a step report End instead of Continue.
        ASSERT_TRUE(LoadScript(m, MakeScript({Ins(row.op), Ins(Op::End)})));
        m.SetRegB(row.b);
        m.SetRegA(row.a);
        EXPECT_EQ(m.Step(), StepResult::Continue) << row.name;
        EXPECT_EQ(m.RegA(), row.expected) << row.name;
        EXPECT_EQ(m.RegB(), row.b) << row.name;
    }
}

TEST(ScriptMachine, OneOperandOperations) {
    struct Row {
        const char* name;
        // Opcodes 60 and -1 are given as raw numbers because they have no named operation; the
        // machine must pass over them like a nop and still advance.
        ScriptInstruction ins;
        int32_t a, expected;
    } rows[] = {
        {"load immediate", Ins(Op::LoadImmediate, -42), 7, -42},
        {"bit not", Ins(Op::BitNot), 0, -1},
        {"logical not of zero", Ins(Op::LogicalNot), 0, 1},
        {"logical not of nonzero", Ins(Op::LogicalNot), -3, 0},
        {"nop keeps A", Ins(Op::Nop40), 5, 5},
        {"unknown opcode keeps A", {60, 1}, 5, 5},
        {"negative opcode keeps A", {-1, 1}, 5, 5},
    };
    for (const Row& row : rows) {
        RecordingDecode m;
        ASSERT_TRUE(LoadScript(m, MakeScript({row.ins, Ins(Op::End)})));
        m.SetRegA(row.a);
        EXPECT_EQ(m.Step(), StepResult::Continue) << row.name;
        EXPECT_EQ(m.RegA(), row.expected) << row.name;
        EXPECT_EQ(m.Pc(), 1) << row.name;
    }
}

// The operand names the variable, which is also the left operand, and A is the right one: 4 - 10
// gives -6. Unlike the two-operand forms, the result goes to the variable and A is kept. Increment
// and decrement take nothing from A.
TEST(ScriptMachine, VariableOperations) {
    struct Row {
        const char* name;
        Op op;
        int32_t v, a, expected;
    } rows[] = {
        {"store", Op::StoreVariable, 1, 9, 9},
        {"increment", Op::Increment, 4, 0, 5},
        {"increment wraps", Op::Increment, INT_MAX, 0, INT_MIN},
        {"decrement", Op::Decrement, 4, 0, 3},
        {"add assign", Op::AddAssign, 4, 3, 7},
        {"sub assign is V - A", Op::SubAssign, 4, 10, -6},
        {"mul assign", Op::MulAssign, -4, 3, -12},
        {"div assign truncates", Op::DivAssign, -9, 2, -4},
        {"div assign by zero", Op::DivAssign, 9, 0, 0},
        {"mod assign", Op::ModAssign, -9, 4, -1},
        {"mod assign by zero", Op::ModAssign, 9, 0, 0},
        {"or assign", Op::OrAssign, 1, 6, 7},
        {"and assign", Op::AndAssign, 7, 6, 6},
        {"xor assign", Op::XorAssign, 7, 6, 1},
        {"shr assign arithmetic", Op::ShrAssign, -8, 1, -4},
        {"shr assign uses A and 31", Op::ShrAssign, 8, 34, 2},
        {"shl assign", Op::ShlAssign, 3, 2, 12},
    };
    for (const Row& row : rows) {
        RecordingDecode m;
        ASSERT_TRUE(LoadScript(m, MakeScript({Ins(row.op, 1), Ins(Op::End)}, 3)));
        // The tested variable sits between 100 and 200, so a write to the wrong slot is noticed.
        // The vector keeps its three elements, matching the count the script declares.
        m.Variables() = {100, row.v, 200};
        m.SetRegA(row.a);
        m.Step();
        EXPECT_EQ(m.Variables(), (std::vector<int32_t>{100, row.expected, 200})) << row.name;
        EXPECT_EQ(m.RegA(), row.a) << row.name;
    }
}

TEST(ScriptMachine, OutOfRangeVariablesAndRegistersAreHarmless) {
    RecordingDecode m;
    ASSERT_TRUE(LoadScript(m, MakeScript({Ins(Op::StoreVariable, 2), Ins(Op::AddAssign, -1), Ins(Op::Increment, 63),
                                          Ins(Op::LoadVariable, 0), Ins(Op::PushRegister, 5), Ins(Op::PopRegister, 0),
                                          Ins(Op::PopRegister, 1), Ins(Op::LoadVariable, 7), Ins(Op::End)},
                                         2)));
    // 50 is both the value the next three instructions would write, if they wrote anywhere, and
    // later a variable number far beyond the two declared.
    m.SetRegA(50);
    for (int i = 0; i < 3; ++i) m.Step();
    EXPECT_EQ(m.Variables(), (std::vector<int32_t>{0, 0}));
    m.Step();  // A holds variable number 50: reads 0
    EXPECT_EQ(m.RegA(), 0);
    // A nonzero B makes the pop from the empty stack visible: it must overwrite B with 0 rather
    // than leave it alone.
    m.SetRegB(8);
    m.Step();  // register 5 pushes 0
    m.Step();  // A := 0
    EXPECT_EQ(m.RegA(), 0);
    m.Step();  // empty stack pops 0 into B
    EXPECT_EQ(m.RegB(), 0);
    EXPECT_EQ(m.Step(), StepResult::Continue);  // register 7: nothing
    EXPECT_EQ(m.RegisterStackSize(), 0u);
}

// The operand selects a register, 0 for A and 1 for B. That register holds the number of a
// variable and receives its value in place: A goes from 4 to variable 4, which is 14, and B from 2
// to 12.
TEST(ScriptMachine, LoadVariableReadsTheVariableNamedByTheRegister) {
    RecordingDecode m;
    ASSERT_TRUE(LoadScript(m, MakeScript({Ins(Op::LoadVariable, 0), Ins(Op::LoadVariable, 1), Ins(Op::End)}, 6)));
    m.Variables() = {10, 11, 12, 13, 14, 15};
    m.SetRegA(4);
    m.SetRegB(2);
    m.Step();
    m.Step();
    EXPECT_EQ(m.RegA(), 14);
    EXPECT_EQ(m.RegB(), 12);
}

// A left operand is kept on the register stack while the right one is computed: 6 is pushed, 4 is
// loaded into A, 6 is popped into B, and Sub gives 6 - 4 = 2.
TEST(ScriptMachine, PushAndPopMoveRegisters) {
    RecordingDecode m;
    ASSERT_TRUE(LoadScript(m, MakeScript({Ins(Op::LoadImmediate, 6), Ins(Op::PushRegister, 0), Ins(Op::LoadImmediate, 4),
                                          Ins(Op::PopRegister, 1), Ins(Op::Sub), Ins(Op::End)})));
    while (m.Step() == StepResult::Continue) {
    }
    EXPECT_EQ(m.RegB(), 6);
    EXPECT_EQ(m.RegA(), 2);
}

// Scoped jumps: search back to the scope's start, then forward to its end.
TEST(ScriptMachine, ScopedLabelSearch) {
    // The high 16 bits of an operand are the scope and the low 16 the label within it. Low half 0
    // marks the start of the scope and 0xFFFF its end.
    constexpr int32_t k25 = 0x00020005;  // label 5 of scope 2
    struct Row {
        const char* name;
        std::vector<ScriptInstruction> code;
        int32_t jumpAt;
        // A jump that finds its label lands on the label itself, not after it. If the scope's end
        // is met first, it lands on that end marker, and if neither is found, execution goes on
        // with the next instruction.
        int32_t expectedPc;  // after the jump's step
    } rows[] = {
        {"backward", {Ins(Op::Label, k25), Ins(Op::Nop40), Ins(Op::Jump, k25)}, 2, 0},
        {"forward", {Ins(Op::Jump, k25), Ins(Op::Nop40), Ins(Op::Label, k25), Ins(Op::End)}, 0, 2},
        {"backward first", {Ins(Op::Label, k25), Ins(Op::Jump, k25), Ins(Op::Label, k25)}, 1, 0},
        {"nearest backward wins", {Ins(Op::Label, k25), Ins(Op::Label, k25), Ins(Op::Jump, k25)}, 2, 1},
        {"scope start stops the backward search",
         {Ins(Op::Label, k25), Ins(Op::Label, 0x00020000), Ins(Op::Jump, k25), Ins(Op::Label, k25), Ins(Op::End)},
         2, 3},
        {"scope end met first",
         {Ins(Op::Label, 0x00020000), Ins(Op::Jump, k25), Ins(Op::Label, 0x0002FFFF), Ins(Op::Label, k25),
          Ins(Op::End)},
         1, 2},
        {"other scopes are passed by",
         {Ins(Op::Jump, k25), Ins(Op::Label, 0x00030005), Ins(Op::Label, 0x0003FFFF), Ins(Op::Label, k25),
          Ins(Op::End)},
         0, 3},
        {"jump to the scope start itself", {Ins(Op::Label, 0x00020000), Ins(Op::Jump, 0x00020000)}, 1, 0},
        {"jump to the scope end itself", {Ins(Op::Jump, 0x0002FFFF), Ins(Op::Label, 0x0002FFFF), Ins(Op::End)}, 0, 1},
        {"not found is ignored", {Ins(Op::Jump, k25), Ins(Op::Label, 0x00020006), Ins(Op::End)}, 0, 1},
        {"other label kinds do not match", {Ins(Op::Jump, k25), Ins(Op::LabelA, k25), Ins(Op::End)}, 0, 1},
    };
    for (const Row& row : rows) {
        CompiledScriptFile file;
        file.code = row.code;
        RecordingDecode m;
        ASSERT_TRUE(LoadScript(m, file)) << row.name;
        // Labels before the jump do nothing; step over them.
        while (m.Pc() < row.jumpAt) m.Step();
        ASSERT_EQ(m.Pc(), row.jumpAt) << row.name;
        m.Step();
        EXPECT_EQ(m.Pc(), row.expectedPc) << row.name;
    }
}

// Each lettered jump matches only labels of its own letter, even when another letter has the same
// number. JumpA searches from the start of the code, so it takes the first match, before or after
// the jump. The D and F jumps look only ahead: with the label behind them, they fall through to
// the next instruction even when the condition holds.
TEST(ScriptMachine, ConditionalAndLetteredJumps) {
    struct Row {
        const char* name;
        std::vector<ScriptInstruction> code;
        int32_t jumpAt;
        // The value of A at the jump. The conditional forms jump when it is 0; the unconditional E
        // and F rows use 7 to show that they ignore it.
        int32_t a;
        int32_t expectedPc;
    } rows[] = {
        {"jump if zero taken", {Ins(Op::JumpIfZero, 1), Ins(Op::Nop40), Ins(Op::Label, 1), Ins(Op::End)}, 0, 0, 2},
        {"jump if zero not taken", {Ins(Op::JumpIfZero, 1), Ins(Op::Nop40), Ins(Op::Label, 1), Ins(Op::End)}, 0, 4, 1},
        {"A label searched from the start",
         {Ins(Op::JumpA, 3), Ins(Op::LabelA, 3), Ins(Op::LabelA, 3), Ins(Op::End)}, 0, 0, 1},
        {"A label behind", {Ins(Op::LabelA, 3), Ins(Op::JumpA, 3), Ins(Op::LabelA, 3), Ins(Op::End)}, 1, 0, 0},
        {"B label", {Ins(Op::JumpB, 3), Ins(Op::LabelA, 3), Ins(Op::LabelB, 3), Ins(Op::End)}, 0, 0, 2},
        {"C label", {Ins(Op::JumpC, 3), Ins(Op::LabelC, 2), Ins(Op::LabelC, 3), Ins(Op::End)}, 0, 0, 2},
        {"D forward only", {Ins(Op::LabelD, 3), Ins(Op::JumpIfZeroD, 3), Ins(Op::End)}, 1, 0, 2},
        {"D taken", {Ins(Op::JumpIfZeroD, 3), Ins(Op::End), Ins(Op::LabelD, 3), Ins(Op::End)}, 0, 0, 2},
        {"D not taken", {Ins(Op::JumpIfZeroD, 3), Ins(Op::End), Ins(Op::LabelD, 3), Ins(Op::End)}, 0, 1, 1},
        {"E conditional", {Ins(Op::JumpIfZeroE, 3), Ins(Op::LabelD, 3), Ins(Op::LabelE, 3), Ins(Op::End)}, 0, 0, 2},
        {"E unconditional", {Ins(Op::JumpE, 3), Ins(Op::LabelD, 3), Ins(Op::LabelE, 3), Ins(Op::End)}, 0, 7, 2},
        {"F unconditional", {Ins(Op::JumpF, 3), Ins(Op::LabelF, 4), Ins(Op::LabelF, 3), Ins(Op::End)}, 0, 7, 2},
        {"F behind is not found", {Ins(Op::LabelF, 3), Ins(Op::JumpF, 3), Ins(Op::End)}, 1, 7, 2},
    };
    for (const Row& row : rows) {
        CompiledScriptFile file;
        file.code = row.code;
        RecordingDecode m;
        ASSERT_TRUE(LoadScript(m, file)) << row.name;
        while (m.Pc() < row.jumpAt) m.Step();
        m.SetRegA(row.a);
        m.Step();
        EXPECT_EQ(m.Pc(), row.expectedPc) << row.name;
    }
}

// The call's operand holds the argument count in its high half and the command number in its low
// half. The last value pushed is on top of the stack and belongs in the last argument, so the
// arguments are filled from the end: 3 goes to args[2], then 2, then 1. The operand of each push
// travels with the value as its type.
TEST(ScriptMachine, CallCommandPopsArgumentsInPushOrder) {
    RecordingDecode m;
    ASSERT_TRUE(LoadScript(m, MakeScript({Ins(Op::LoadImmediate, 1), Ins(Op::PushArgument, 0),
                                          Ins(Op::LoadImmediate, 2), Ins(Op::PushArgument, 1),
                                          Ins(Op::LoadImmediate, 3), Ins(Op::PushArgument, 0),
                                          Ins(Op::CallCommand, (3 << 16) | 90), Ins(Op::End)})));
    // The fixture hands this back as the command's result, and the machine stores it in A.
    m.answer = 77;
    StepResult r;
    // A command ends the loop with CommandDone, so the End after it is not reached.
    while ((r = m.Step()) == StepResult::Continue) {
    }
    EXPECT_EQ(r, StepResult::CommandDone);
    ASSERT_EQ(m.calls.size(), 1u);
    EXPECT_EQ(m.calls[0].id, 90);
    EXPECT_EQ(m.calls[0].args[0], 1);
    EXPECT_EQ(m.calls[0].args[1], 2);
    EXPECT_EQ(m.calls[0].args[2], 3);
    EXPECT_EQ(m.calls[0].args[3], 0);
    EXPECT_EQ(m.calls[0].types[1], 1);
    EXPECT_EQ(m.calls[0].types[0], 0);
    EXPECT_EQ(m.RegA(), 77);
    EXPECT_EQ(m.ArgumentStackSize(), 0u);
}

// The count in a call need not agree with what was pushed. Slots are still filled from the last
// one down: count 4 with two pushes puts 2 in args[3], 1 in args[2] and 0 in the rest. With a
// count of 34 the two topmost values are popped but dropped, since only 32 fit, so args[31] is 32.
// With 65535 the three values belong to slots far past the array and are dropped as well.
TEST(ScriptMachine, MalformedCallCountsStayInBounds) {
    struct Row {
        const char* name;
        int32_t pushes;
        uint32_t count;
        std::vector<int32_t> firstArgs;  // expected args[0..]
        size_t leftOnStack;
    } rows[] = {
        {"fewer pairs than the count", 2, 4, {0, 0, 1, 2}, 0},
        {"more than 32 arguments", 34, 34, {1, 2, 3}, 0},
        {"count 65535 on a short stack", 3, 0xFFFF, {0, 0, 0}, 0},
        {"count below the pushes", 3, 1, {3}, 2},
    };
    for (const Row& row : rows) {
        CompiledScriptFile file;
        for (int32_t i = 1; i <= row.pushes; ++i) {
            file.code.push_back(Ins(Op::LoadImmediate, i));
            file.code.push_back(Ins(Op::PushArgument, 0));
        }
        // The shift is done unsigned because 0xFFFF << 16 does not fit a signed int; the machine
        // must read the count back as 65535, not as a negative number.
        file.code.push_back({static_cast<int32_t>(Op::CallCommand), static_cast<int32_t>((row.count << 16) | 5u)});
        file.code.push_back(Ins(Op::End));
        RecordingDecode m;
        ASSERT_TRUE(LoadScript(m, file)) << row.name;
        ASSERT_TRUE(m.RunUntilCommand()) << row.name;
        ASSERT_EQ(m.calls.size(), 1u);
        EXPECT_EQ(m.calls[0].id, 5) << row.name;
        for (size_t i = 0; i < row.firstArgs.size(); ++i) {
            EXPECT_EQ(m.calls[0].args[i], row.firstArgs[i]) << row.name << " argument " << i;
        }
        if (row.pushes == 34) {
            EXPECT_EQ(m.calls[0].args[31], 32) << row.name;
        }
        // A call takes no more than its count: with count 1 and three pushes, only the top value 3
        // is used and two stay on the stack.
        EXPECT_EQ(m.ArgumentStackSize(), row.leftOnStack) << row.name;
    }
}

// A block counts as read when it is left, not when it is entered. The blocks here are out of order
// on purpose: the last one is 1, giving two marks, so block 2 can be entered but has no slot of
// its own.
TEST(ScriptMachine, ReadMarksFollowBlocks) {
    RecordingDecode m;
    ASSERT_TRUE(LoadScript(m, MakeScript({Ins(Op::Block, 0), Ins(Op::Nop40), Ins(Op::Block, 2), Ins(Op::End),
                                          Ins(Op::Block, 1), Ins(Op::CallCommand, 3)})));
    ASSERT_EQ(m.BlockCount(), 2);  // the last Block counts
    m.Step();
    EXPECT_EQ(m.CurrentBlock(), 0);
    EXPECT_EQ(m.ReadMarks(), (std::vector<uint8_t>{0, 0}));
    m.Step();
    m.Step();  // leaving block 0 marks it; block 2 has no mark to set
    EXPECT_EQ(m.ReadMarks(), (std::vector<uint8_t>{1, 0}));
    EXPECT_EQ(m.CurrentBlock(), 2);
    EXPECT_EQ(m.Step(), StepResult::End);  // End alone marks nothing
    EXPECT_EQ(m.ReadMarks(), (std::vector<uint8_t>{1, 0}));
}

// With no End after it, the command runs the position off the code. That same step still executes
// the command, reports End and marks the current block, which a plain End does not do.
TEST(ScriptMachine, ACommandAsTheLastInstructionEndsTheScriptAndMarksItsBlock) {
    RecordingDecode m;
    ASSERT_TRUE(LoadScript(m, MakeScript({Ins(Op::Block, 0), Ins(Op::CallCommand, 3)})));
    EXPECT_EQ(m.Step(), StepResult::Continue);
    EXPECT_EQ(m.ReadMarks()[0], 0);
    EXPECT_EQ(m.Step(), StepResult::End);
    EXPECT_EQ(m.calls.size(), 1u);
    EXPECT_EQ(m.ReadMarks()[0], 1);
    EXPECT_EQ(m.Step(), StepResult::End);
    // Stepping past the end must not run the command a second time.
    EXPECT_EQ(m.calls.size(), 1u);
}

// GotoBlock sets the current block at once but stops on the Block instruction itself. The next
// step runs that instruction with block 0 already current, which counts as leaving it and sets the
// mark; on a first entry there is no current block, so nothing is marked.
TEST(ScriptMachine, ReturningIntoABlockMarksIt) {
    RecordingDecode m;
    ASSERT_TRUE(LoadScript(m, MakeScript({Ins(Op::Block, 0), Ins(Op::Nop40), Ins(Op::End)})));
    ASSERT_TRUE(m.GotoBlock(0));
    EXPECT_EQ(m.CurrentBlock(), 0);
    EXPECT_EQ(m.Pc(), 0);
    m.Step();
    EXPECT_EQ(m.ReadMarks()[0], 1);
    EXPECT_FALSE(m.GotoBlock(4));
    // A failed search leaves the position where it was.
    EXPECT_EQ(m.Pc(), 1);
}

// Two Bank 7 instructions check that the search stops at the first, at position 2. In the record,
// entry i names the variable that receives argument i, and 99999 asks for default i instead:
// variable 2 gets 5, variable 0 gets 21 and variable 1 gets 23. The 3s after the -1 are not
// reached, so variable 3 stays 0.
TEST(ScriptMachine, BanksAndArguments) {
    CompiledScriptFile file = MakeScript({Ins(Op::Bank, 1), Ins(Op::End), Ins(Op::Bank, 7), Ins(Op::Bank, 7)}, 4);
    file.functions.push_back({7, {2, 0, 9, 1, -1, 3, 3, 3}, {20, 21, 22, 23, 24, 25, 26, 27}});
    RecordingDecode m;
    ASSERT_TRUE(LoadScript(m, file));
    EXPECT_TRUE(m.GotoBank(7));
    EXPECT_EQ(m.Pc(), 2);
    EXPECT_FALSE(m.GotoBank(3));
    EXPECT_EQ(m.Pc(), 2);
    EXPECT_EQ(m.CurrentBlock(), -1);

    const int32_t values[8] = {5, 99999, 6, 99999, 7, 8, 9, 10};
    m.BindArguments(7, values);
    // Variable 9 does not exist; the list ends at the first negative entry.
    EXPECT_EQ(m.Variables(), (std::vector<int32_t>{21, 23, 5, 0}));
    m.BindArguments(1, values);  // no record: nothing
    EXPECT_EQ(m.Variables(), (std::vector<int32_t>{21, 23, 5, 0}));
}

TEST(ScriptMachine, SaveAndRestoreRegistersCopyOnlyTheDeclaredVariables) {
    RecordingDecode m;
    ASSERT_TRUE(LoadScript(m, MakeScript({Ins(Op::End)}, 2)));
    m.SetRegA(1);
    m.SetRegB(2);
    m.Variables() = {3, 4};
    ScriptRegisters r;
    // The register block has more slots than the script has variables. Filling them with -7 shows
    // that saving leaves the slots past the second untouched.
    for (int32_t& v : r.variables) v = -7;
    m.SaveRegisters(r);
    EXPECT_EQ(r.A, 1);
    EXPECT_EQ(r.B, 2);
    EXPECT_EQ(r.variables[1], 4);
    EXPECT_EQ(r.variables[2], -7);
    r.variables[0] = 30;
    r.A = 10;
    m.RestoreRegisters(r);
    EXPECT_EQ(m.RegA(), 10);
    EXPECT_EQ(m.Variables(), (std::vector<int32_t>{30, 4}));
}

TEST(ScriptMachine, ResetExecutionEndsTheScriptUntilTheNextLoad) {
    RecordingDecode m;
    // The script has no End, and its argument is never taken by a command, so the steps leave the
    // machine in a block with work pending for the reset.
    ASSERT_TRUE(LoadScript(m, MakeScript({Ins(Op::Block, 0), Ins(Op::LoadImmediate, 1), Ins(Op::PushArgument, 0)})));
    m.Step();
    m.Step();
    m.Step();
    m.ResetExecution();
    EXPECT_EQ(m.ArgumentStackSize(), 0u);
    EXPECT_EQ(m.CurrentBlock(), -1);
    // The instruction count drops to 0, so every position is past the end and a step can only
    // report End.
    EXPECT_EQ(m.InstructionCount(), 0);
    EXPECT_EQ(m.Step(), StepResult::End);
    m.Clear();
    EXPECT_EQ(m.Step(), StepResult::End);
    EXPECT_FALSE(m.GotoBank(0));
}

// Code that no compiler writes: every opcode with hostile operands. The
// machine must keep to its arrays whatever it meets (run under the
// sanitizers, this is the test that matters).
TEST(ScriptMachine, ArbitraryCodeStaysInBounds) {
    // Chosen around the limits seen above: 63 and 64 for the variable limit, 0x00010000 and
    // 0x0001FFFF as start and end of scope 1. As calls, 0xFFFF0007 asks for 65535 arguments and
    // 0x00200005 for exactly 32.
    const int32_t operands[] = {0, 1, 2, -1, 63, 64, INT_MAX, INT_MIN, 0x00010000, 0x0001FFFF, 0x00010001,
                                static_cast<int32_t>(0xFFFF0007u), 0x00200005};
    // The seed is fixed, so every run builds the same programs and a failure can be repeated from
    // its program number. Adding, removing or reordering a draw changes all programs after it.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps by definition, so the generator itself gives the sanitizers
        // nothing to report.
        seed = seed * 214013u + 2531011u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int program = 0; program < 200; ++program) {
        CompiledScriptFile file;
        const uint32_t length = 1 + next() % 40;
        for (uint32_t i = 0; i < length; ++i) {
            // Opcodes run from -1 to 62, which takes in numbers without an operation on both sides
            // of the named ones.
            file.code.push_back({static_cast<int32_t>(next() % 64) - 1, operands[next() % std::size(operands)]});
        }
        // The limit is drawn anew at each test, so a program gets from 0 to 3 variables, few
        // enough that most of the operands name none.
        for (int i = 0; i < static_cast<int>(next() % 4); ++i) file.variableNames.push_back("v");
        file.strings = {"s"};
        RecordingDecode m;
        if (!LoadScript(m, file)) continue;  // a block count that is no count
        m.GotoBank(operands[next() % std::size(operands)]);
        // Random jumps can loop for ever, so the number of steps is capped.
        for (int step = 0; step < 2000; ++step) {
            if (m.Step() == StepResult::End) {
                // An ended program is sent to some block to get more of its code run. If that
                // block does not exist or the next step ends again, the program is given up.
                m.GotoBlock(operands[next() % std::size(operands)]);
                if (m.Step() == StepResult::End) break;
            }
        }
        // Whatever ran, the marks must still match the block count fixed at load.
        EXPECT_EQ(m.ReadMarks().size(), static_cast<size_t>(m.BlockCount())) << program;
    }
}

}  // namespace
