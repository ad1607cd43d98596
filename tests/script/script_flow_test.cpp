/*
 * Plays small compiled scripts and checks where control goes: nested calls, returns, jumps between
 * files, and banks run by call objects. A ScriptBuilder's code is written to a file, Play runs it
 * from a bank, and Var reads the main script's variables afterwards. The call stack, the current
 * bank and the call object records live in g_gameState, so main script and objects act on the same
 * state. To run update banks the tests call CommitNew after creating an object and then UpdateAll.
 */
#include <gtest/gtest.h>

#include "script/field_text.h"
#include "script_world.h"

namespace {

using S = ScriptCommand;
using Op = ScriptOp;

class ScriptFlowTest : public ScriptWorld {};

TEST_F(ScriptFlowTest, SixteenNestedCallsSucceedTheSeventeenthIsRefusedAndAllReturn) {
    // Bank 1 counts its entries in v1 and calls itself: the calls nest until
    // the stack refuses one, and then every level returns.
    ScriptBuilder s;
    // The stack holds sixteen frames, so bank 1 is entered sixteen times: once from bank 0 and
    // fifteen times from itself. The refused call simply goes on to block 3, whose RETURN starts
    // the way back.
    s.Bank(0).Block(0).Call(S::CallLabel, {{1}}).Block(1).Set(0, 77).End();
    s.Bank(1).Op(Op::Increment, 1).Block(2).Call(S::CallLabel, {{1}}).Block(3).Call(S::RETURN).End();
    Write("calls.bin", s);

    Play("calls.bin", 0);
    EXPECT_EQ(Var(1), 16);
    EXPECT_EQ(Var(0), 77) << "the outermost return came back to bank 0";
    EXPECT_EQ(g_gameState.CallDepth, -1);
    EXPECT_EQ(g_pMain->Wait, WaitState::Idle);
    for (const CallFrame& f : g_gameState.CallStack) EXPECT_EQ(f.Bank, 0) << "popped frames are zeroed";
}

TEST_F(ScriptFlowTest, ADepthFromASaveOutsideTheStackIsClamped) {
    struct Row {
        int32_t stored, after;
    } rows[] = {{INT32_MAX, 14}, {16, 14}, {99999, 14}, {INT32_MIN, -1}, {-5, -1}};
    // Too large a depth is brought down to 15, and RETURN then pops one frame, which gives 14. A
    // depth below -1 becomes -1, the empty stack, where RETURN has nothing to pop.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        ScriptBuilder s;
        s.Bank(0).Block(0).Call(S::RETURN).End();
        Write("r.bin", s);
        g_gameState.CallDepth = row.stored;
        Play("r.bin", 0);
        EXPECT_EQ(g_gameState.CallDepth, row.after);
        // 20 is also brought down to 15, which is a full stack, so the call adds no frame and the
        // depth stays at 15.
        g_gameState.CallDepth = 20;
        ScriptBuilder c;
        c.Bank(0).Block(0).Call(S::CallLabel, {{0}}).End();
        Write("c.bin", c);
        Play("c.bin", 0);  // refused: the stack is full
        EXPECT_EQ(g_gameState.CallDepth, 15);
        g_gameState.CallDepth = -1;
    }
}

TEST_F(ScriptFlowTest, ReturnFromAnotherFileResumesAfterTheCallWithTheCallersRegisters) {
    ScriptBuilder caller;
    caller.Bank(0).Block(0).Set(0, 5).SetB(9);
    caller.Block(1).Call(S::CallScript, {caller.Text("sub"), {3}});
    // The step that ran RETURN passes one more instruction: this one.
    caller.Op(Op::LoadImmediate, 111).Keep(1).End();
    Write("main.bin", caller);
    ScriptBuilder sub;
    sub.Bank(0).Set(2, -1).End();
    // Overwrites v0, v3 and B with values that differ from the caller's, so that anything not
    // restored on return would show.
    sub.Bank(3).Block(0).Set(0, 42).Set(3, 1).SetB(1).Call(S::RETURN).End();
    Write("sub.bin", sub);

    Play("main.bin", 0);
    EXPECT_EQ(FieldText(g_gameState.CurrentScriptName), "main.bin");
    EXPECT_EQ(Var(0), 5) << "the caller's variables are restored";
    EXPECT_EQ(Var(3), 0);
    EXPECT_EQ(Var(1), 0) << "A is RETURN's result; the instruction after the call is passed";
    EXPECT_EQ(Main().RegB(), 9);
    EXPECT_EQ(g_gameState.CallDepth, -1);
    EXPECT_EQ(g_gameState.CurrentBank, 0);
}

TEST_F(ScriptFlowTest, ACallWithinTheFileKeepsTheCalleesVariables) {
    ScriptBuilder s;
    // Nop40 takes the place of the one instruction that the returning step passes. Without it
    // LoadVariable would be lost and v1 would not receive the 3 that bank 4 left in v0.
    s.Bank(0).Block(0).Call(S::CallLabel, {{4}}).Op(Op::Nop40).Op(Op::LoadVariable, 0).Keep(1).End();
    s.Bank(4).Block(1).Set(0, 3).Call(S::RETURN).End();
    Write("m.bin", s);
    Play("m.bin", 0);
    EXPECT_EQ(Var(0), 3);
    EXPECT_EQ(Var(1), 3);
    EXPECT_EQ(g_gameState.CurrentBank, 0);
}

TEST_F(ScriptFlowTest, AJumpToAnotherFileContinuesAfterItsBankAndAMissingBankAtItsSecondInstruction) {
    ScriptBuilder s;
    // The Set after the jump must not run, or v0 would end as -1 and not as the 7 from bank 2.
    s.Bank(0).Block(0).Call(S::JumpScript, {s.Text("other"), {2}, {kArgumentNotGiven}}).Set(0, -1).End();
    Write("m.bin", s);
    ScriptBuilder other;
    other.Set(1, 10).Set(2, 20).End();
    other.Bank(2).Set(0, 7).End();
    Write("other.bin", other);

    Play("m.bin", 0);
    EXPECT_EQ(FieldText(g_gameState.CurrentScriptName), "other.bin");
    EXPECT_EQ(Var(0), 7);
    EXPECT_EQ(Var(1), 0);
    EXPECT_EQ(g_gameState.CurrentBank, 2);

    ScriptBuilder missing;
    missing.Bank(0).Call(S::JumpScript, {missing.Text("other"), {9}}).End();
    Write("m2.bin", missing);
    Play("m2.bin", 0);
    // From the start, less the one instruction the calling step passes: the
    // first assignment lost its load and stores A (0).
    EXPECT_EQ(Var(1), 0);
    EXPECT_EQ(Var(2), 20);
}

TEST_F(ScriptFlowTest, OnlyTheMainScriptsCommandsAreCounted) {
    ScriptBuilder obj;
    obj.Bank(1).Call(S::GetVariable, {{0}}).Call(S::GetVariable, {{0}}).Call(S::GetVariable, {{0}}).End();
    Write("obj.bin", obj);
    ScriptBuilder s;
    // After the script's name come the update, init and end banks, with -1 for none. Init bank 1
    // runs three commands inside the object, yet the count is 2: SetCallObject and the GetVariable
    // after it.
    s.Bank(0).Call(S::SetCallObject, {{0}, s.Text("obj"), {5}, {1}, {-1}}).Call(S::GetVariable, {{0}}).End();
    Write("m.bin", s);
    g_gameState.CommandCounter = 0;
    Play("m.bin", 0);
    EXPECT_EQ(g_gameState.CommandCounter, 2);
}

TEST_F(ScriptFlowTest, ACallObjectRunsItsBanksOnTheSharedStateWithoutMakingTheMainScriptWait) {
    ScriptBuilder obj(2);
    obj.Bank(1).Set(0, 100).Call(S::SetVariable, {{10}, {1}}).End();                    // init
    obj.Bank(2).Op(Op::Increment, 0).Call(S::PageWait, {{100}, {2}}).End();              // update
    obj.Bank(3).Call(S::SetVariable, {{11}, {1}}).End();                                 // end
    obj.Bank(4).Call(S::Jump, {{7}}).End();                                              // moves the main script
    Write("obj.bin", obj);
    ScriptBuilder s;
    s.Bank(0).Call(S::SetCallObject, {{3}, s.Text("obj"), {2}, {1}, {3}}).Call(S::ClickWait).End();
    s.Bank(7).Call(S::SetVariable, {{12}, {1}}).End();
    Write("m.bin", s);

    Play("m.bin", 0);
    EXPECT_EQ(g_gameState.GameVariables[10], 1) << "the init bank runs inside the command";
    ASSERT_TRUE(CallObjectHandles[3]);
    EXPECT_EQ(FieldText(g_gameState.CallObjects[3].Script), "obj");
    // Puts the main script into a known wait, which the PageWait in the object's update bank would
    // replace if it acted on the main script.
    g_pMain->SetWait(WaitState::Click);
    g_pObjectManager->CommitNew();
    g_pObjectManager->UpdateAll(0);
    g_pObjectManager->UpdateAll(0);
    EXPECT_EQ(g_pMain->Wait, WaitState::Click) << "the object's page wait is not the main script's";
    // The init bank set the object's v0 to 100, and each of the two updates added 1.
    EXPECT_EQ(g_gameState.CallObjects[3].Registers.variables[0], 102);

    // Killing the script objects together passes the call object by.
    CScriptObject::KillAll();
    ASSERT_TRUE(CallObjectHandles[3]);
    EXPECT_FALSE(CallObjectHandles[3].Get()->IsDead());

    auto* object = static_cast<CCallObject*>(CallObjectHandles[3].Get());
    object->RunBank(4);
    EXPECT_EQ(g_gameState.CurrentBank, 7) << "Jump moves the main script, not the object";

    ScriptBuilder del;
    // The end bank sets game variable 11 to 1, so v0 shows that it ran before the next command,
    // and v1 shows that object 3 no longer exists.
    del.Bank(0).Call(S::DelCallObject, {{-1}}).Call(S::GetVariable, {{11}}).Keep(0).Call(S::ExistCallObject, {{3}}).Keep(1).End();
    Write("del.bin", del);
    QuickSkipActive = 1;  // end banks run at once, before the next command
    Play("del.bin", 0);
    QuickSkipActive = 0;
    EXPECT_EQ(Var(0), 1);
    EXPECT_EQ(Var(1), 0);
    EXPECT_EQ(g_gameState.CallObjects[3].UpdateBank, kFreeRecord);
}

TEST_F(ScriptFlowTest, ACallObjectOnAUsedNumberOrAMissingScriptDoesNoHarm) {
    ScriptBuilder s;
    // The first call takes number 1 although its script is missing. The second, with update bank
    // 9, finds the number in use, so the record must still show update bank 0.
    s.Bank(0)
        .Call(S::SetCallObject, {{1}, s.Text("missing"), {0}, {0}, {0}})
        .Call(S::SetCallObject, {{1}, s.Text("missing"), {9}, {0}, {0}})
        .Call(S::ExistCallObject, {{1}})
        .Keep(0)
        .End();
    Write("m.bin", s);
    Play("m.bin", 0);
    EXPECT_EQ(Var(0), 1);
    EXPECT_EQ(g_gameState.CallObjects[1].UpdateBank, 0) << "the second call left the record alone";
    g_pObjectManager->CommitNew();
    g_pObjectManager->UpdateAll(0);  // an empty script's banks do nothing
}

TEST_F(ScriptFlowTest, ABankThatNeverWaitsIsStoppedByTheStepBudget) {
    // A main script and a call object that loop for ever, with and without
    // commands, each give the frame back.
    ScriptBuilder obj;
    // The label and the jump form an endless loop without a command, while the loop in the main
    // script below contains one, so the step limit is tried in both cases.
    obj.Bank(0).Op(Op::Label, 0x10001).Op(Op::Jump, 0x10001).End();
    Write("obj.bin", obj);
    ScriptBuilder s;
    s.Bank(0).Call(S::SetCallObject, {{0}, s.Text("obj"), {0}, {0}, {-1}});
    s.Op(Op::Label, 0x20001).Call(S::GetVariable, {{0}}).Op(Op::Jump, 0x20001).End();
    Write("m.bin", s);
    Play("m.bin", 0);
    EXPECT_EQ(g_pMain->Wait, WaitState::Run) << "it goes on in the next pass";
    g_pObjectManager->CommitNew();
    g_pObjectManager->UpdateAll(0);

    // The frame's share of the call objects is spent: a second object's
    // banks wait for the next frame, then run.
    ScriptBuilder counter;
    counter.Bank(1).Call(S::SetVariable, {{30}, {1}}).End();
    Write("counter.bin", counter);
    ScriptBuilder s2;
    // The object has no init bank, so variable 30 can be set only by its update bank, which makes
    // it a sign that an update got its turn.
    s2.Bank(0).Call(S::SetCallObject, {{1}, s2.Text("counter"), {1}, {-1}, {-1}}).End();
    Write("m2.bin", s2);
    Play("m2.bin", 0);
    g_pObjectManager->CommitNew();
    g_pObjectManager->UpdateAll(0);
    g_pObjectManager->UpdateAll(0);
    EXPECT_EQ(g_gameState.GameVariables[30], 0);
    // StartFrame renews the steps that the call objects share. Object 0 still loops and could use
    // them up again before object 1 has its turn, so it is killed and removed before the update.
    CCallObject::StartFrame();
    CallObjectHandles[0].Get()->Kill();
    g_pObjectManager->DeleteKilled();
    g_pObjectManager->UpdateAll(0);
    EXPECT_EQ(g_gameState.GameVariables[30], 1);
}

}  // namespace
