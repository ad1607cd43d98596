/*
 * Checks how script command ids map to names and bodies, and what passes between a script and a
 * body when a command is called. The tests build short instruction lists, load them into a CScript
 * and run it up to a command; the dispatcher then picks the body by id, hands it the pushed
 * arguments and puts its result in register A. ReplaceCommandBody swaps bodies so that a test can
 * record a call, reload the script or leave an id without a body. The bodies, the record of calls,
 * the main object and the game state are global, so a swapped body has to be put back for later
 * tests.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/main.h"
#include "script/command_dispatcher.h"
#include "script/game_state.h"
#include "script/script.h"
#include "script/script_command.h"
#include "script_fixture.h"

namespace {

using Op = ScriptOp;

// Holds copies of the arguments, since the tests look at a call after it has returned; the script
// pointer is only compared.
struct SeenCall {
    const CScript* script;
    int32_t id;
    std::array<int32_t, 32> a;
    std::array<std::string, 32> s;
};
// Emptied when a CommandWatch is made, not when it ends, so read it only in a test that holds a
// watch.
std::vector<SeenCall> g_seen;

// The result depends on the first argument, so a 4 there must show up as 40 in register A.
int32_t RecordBody(const CommandCall& call) {
    g_seen.push_back({&call.script, call.id, call.a, call.s});
    return call.a[0] * 10;
}

// Puts the recorder in place of a few ids for one test and restores them.
class CommandWatch {
public:
    // Name each id once: the bodies go back in the same order, so a second entry for an id would
    // hold the recorder and put that back last.
    explicit CommandWatch(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids) saved_.emplace_back(id, ReplaceCommandBody(id, &RecordBody));
        g_seen.clear();
    }
    ~CommandWatch() {
        for (auto& [id, body] : saved_) ReplaceCommandBody(id, body);
    }

private:
    std::vector<std::pair<int32_t, CommandBody>> saved_;
};

// The script is the main game object's main script while the scope lasts.
class MainScriptScope {
public:
    explicit MainScriptScope(CScript* script) : saved_(g_pMain) {
        main_.MainScript = script;
        g_pMain = &main_;
    }
    ~MainScriptScope() {
        main_.MainScript = nullptr;  // the caller's
        g_pMain = saved_;
    }

private:
    CMain main_;
    CMain* saved_;
};

// The operand packs the argument count above bit 15 and the id below it: Call(90, 5) gives 5 x
// 65536 + 90 = 327770. The id must therefore fit in 16 bits and not be negative.
ScriptInstruction Call(int32_t id, uint32_t count) {
    return {static_cast<int32_t>(Op::CallCommand), static_cast<int32_t>((count << 16) | static_cast<uint32_t>(id))};
}

TEST(ScriptCommand, EveryIdHasItsName) {
    struct Row {
        int32_t id;
        const char* name;
    } rows[] = {{0, "LoadSystem"},   {11, "Nop11"},      {59, "Jump"},          {62, "RETURN"},
                {90, "Message"},     {116, "Nop116"},    {213, "Nop213"},       {319, "Nop319"},
                {344, "GetPatternObject"}, {414, "GetSystemVoiceSet"}};
    for (const Row& row : rows) {
        EXPECT_EQ(ScriptCommandName(row.id), row.name) << row.id;
        int32_t id = -1;
        EXPECT_TRUE(FindScriptCommand(row.name, id)) << row.name;
        EXPECT_EQ(id, row.id) << row.name;
    }
    // Going from id to name and back catches duplicates: if two ids shared a name, the search
    // could return only one of them.
    for (int32_t id = 0; id < kScriptCommandCount; ++id) {
        int32_t back = -1;
        ASSERT_FALSE(ScriptCommandName(id).empty()) << id;
        ASSERT_TRUE(FindScriptCommand(ScriptCommandName(id), back)) << id;
        EXPECT_EQ(back, id) << "duplicate name " << ScriptCommandName(id);
    }
    EXPECT_TRUE(ScriptCommandName(415).empty());
    EXPECT_TRUE(ScriptCommandName(-1).empty());
    int32_t id = 0;
    EXPECT_FALSE(FindScriptCommand("message", id));
}

TEST(CommandDispatcher, HandsIntegersAndTextsToTheBody) {
    CommandWatch watch({90});
    CScript script;
    ASSERT_TRUE(LoadScript(script,
                           MakeScript({Ins(Op::LoadImmediate, 4), Ins(Op::PushArgument, 0), Ins(Op::LoadImmediate, 5),
                                       Ins(Op::PushArgument, 0), Ins(Op::LoadImmediate, 7), Ins(Op::PushArgument, 1),
                                       Ins(Op::LoadImmediate, 9), Ins(Op::PushArgument, 1),  // outside the table
                                       Ins(Op::LoadImmediate, -1), Ins(Op::PushArgument, 1), Call(90, 5),
                                       Ins(Op::End)},
                                      0, {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "seven"})));
    ASSERT_TRUE(script.RunUntilCommand());
    ASSERT_EQ(g_seen.size(), 1u);
    const SeenCall& c = g_seen[0];
    EXPECT_EQ(c.script, &script);
    EXPECT_EQ(c.id, 90);
    EXPECT_EQ(c.a[0], 4);
    EXPECT_EQ(c.a[2], 7);  // a text keeps its table index
    EXPECT_EQ(c.s[2], "seven");
    EXPECT_EQ(c.a[3], 9);
    EXPECT_EQ(c.s[3], "");
    EXPECT_EQ(c.s[4], "");
    // 4 and 5 are valid places in the text table too, yet they give no text, because only an
    // argument pushed with 1 is looked up there.
    for (size_t i = 0; i < 32; ++i) {
        if (i != 2) {
            EXPECT_EQ(c.s[i], "") << i;
        }
    }
    EXPECT_EQ(script.RegA(), 40);  // the body's result lands in A
}

TEST(CommandDispatcher, CountsOnlyTheMainScriptsCommands) {
    CommandWatch watch({4});
    CScript main;
    CScript callObject;
    const CompiledScriptFile code =
        MakeScript({Call(500, 0), Call(11, 0), Call(4, 0), Call(kScriptCommandCount, 0), Ins(Op::End)});
    ASSERT_TRUE(LoadScript(main, code));
    ASSERT_TRUE(LoadScript(callObject, code));
    MainScriptScope scope(&main);
    g_gameState.CommandCounter = 10;

    // A value left from before shows whether an id without a body really writes 0 or merely leaves
    // A alone.
    main.SetRegA(123);
    ASSERT_TRUE(main.RunUntilCommand());  // id 500
    EXPECT_EQ(main.RegA(), 0);
    EXPECT_EQ(g_gameState.CommandCounter, 11);
    main.SetRegA(123);
    ASSERT_TRUE(main.RunUntilCommand());  // no body
    EXPECT_EQ(main.RegA(), 0);
    ASSERT_TRUE(main.RunUntilCommand());
    ASSERT_TRUE(main.RunUntilCommand());  // just past the last id
    EXPECT_EQ(g_gameState.CommandCounter, 14);
    EXPECT_EQ(g_seen.size(), 1u);

    // The same code in a script that isn't g_pMain's main script still reaches the recorder, hence
    // the second record, but leaves the counter at 14.
    while (callObject.RunUntilCommand()) {
    }
    EXPECT_EQ(g_gameState.CommandCounter, 14);
    EXPECT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[1].script, &callObject);
}

TEST(CommandDispatcher, AnUnbuiltCommandSaysSoAndReturnsZero) {
    // Every command may have its body by now: take SetVisual's away for the
    // test, so that it stands for one still to be built.
    const CommandBody saved = ReplaceCommandBody(105, nullptr);
    CScript script;
    ASSERT_TRUE(LoadScript(script, MakeScript({Call(105, 0), Ins(Op::End)}), "scene01.bin"));
    script.SetRegA(5);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(script.RunUntilCommand());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(script.RegA(), 0);
    EXPECT_NE(log.find("SetVisual"), std::string::npos) << log;
    EXPECT_NE(log.find("not built yet"), std::string::npos) << log;
    EXPECT_NE(log.find("scene01.bin"), std::string::npos) << log;
    ReplaceCommandBody(105, saved);
}

TEST(CommandDispatcher, TextsSurviveTheCallerBeingReloaded) {
    // A body that loads another script into its caller, as the jump commands
    // do, must still see its texts and must not disturb the new code.
    static const std::vector<uint8_t> other =
        MakeScript({Ins(Op::LoadImmediate, 1), Ins(Op::LoadImmediate, 2), Ins(Op::End)}, 0, {"other"}).Write();
    static std::string seenText;
    // The plus turns the lambda into a plain function pointer, which needs it to capture nothing;
    // that is why the code and the text it uses are static.
    auto reload = +[](const CommandCall& call) -> int32_t {
        LoadBytes(call.script, other, "other.bin");
        seenText = call.s[0];
        return 3;
    };
    const CommandBody saved = ReplaceCommandBody(57, reload);
    CScript script;
    ASSERT_TRUE(LoadScript(script,
                           MakeScript({Ins(Op::LoadImmediate, 0), Ins(Op::PushArgument, 1), Call(57, 1),
                                       Ins(Op::LoadImmediate, 99), Ins(Op::End)},
                                      0, {"jump target name"})));
    EXPECT_EQ(script.Step(), StepResult::Continue);
    EXPECT_EQ(script.Step(), StepResult::Continue);
    EXPECT_EQ(script.Step(), StepResult::CommandDone);
    ReplaceCommandBody(57, saved);
    EXPECT_EQ(seenText, "jump target name");
    EXPECT_EQ(script.ScriptName(), "other.bin");
    EXPECT_EQ(script.RegA(), 3);
    // The new script runs from its second instruction: the step that ran the
    // command advanced past the position the load chose.
    EXPECT_EQ(script.Pc(), 1);
    // This runs LoadImmediate 2 of the new code; the 99 that followed the call in the old code is
    // never reached.
    script.Step();
    EXPECT_EQ(script.RegA(), 2);
}

TEST(CScript, SkipToNextCommandPassesOneCallWithoutRunningIt) {
    CommandWatch watch({90});
    CScript script;
    ASSERT_TRUE(LoadScript(script, MakeScript({Ins(Op::LoadImmediate, 9), Ins(Op::StoreVariable, 0),
                                               Ins(Op::LoadImmediate, 1), Ins(Op::PushArgument, 0), Call(90, 1),
                                               Ins(Op::LoadImmediate, 5), Call(90, 0), Ins(Op::End)},
                                              1)));
    // No instruction here loads these values, so a skipped one that touched A or B would show.
    script.SetRegA(-4);
    script.SetRegB(-5);
    script.SkipToNextCommand();
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(script.Variables()[0], 0);
    EXPECT_EQ(script.RegA(), -4);
    EXPECT_EQ(script.RegB(), -5);
    // The call is instruction 4, counting from 0, so the script now stands just behind it. The
    // skipped PushArgument leaves nothing on the stack for the next command.
    EXPECT_EQ(script.Pc(), 5);
    EXPECT_EQ(script.ArgumentStackSize(), 0u);
    EXPECT_FALSE(script.SkipsCommands());
    ASSERT_TRUE(script.RunUntilCommand());
    EXPECT_EQ(g_seen.size(), 1u);
}

}  // namespace
