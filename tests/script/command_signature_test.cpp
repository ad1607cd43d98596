#include "script/command_signature.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "script/command_dispatcher.h"
#include "script/game_state.h"
#include "script/script_command.h"
#include "script_world.h"

namespace {

using S = ScriptCommand;

TEST(CommandSignature, ParametersSpellOutRepeatsTextsAndTheOptionalTail) {
    struct Row {
        S id;
        std::vector<std::string> names;
        std::vector<bool> texts;
        size_t required;
    };
    const Row rows[] = {
        {S::ClickWait, {}, {}, 0},
        {S::MessageName,
         {"character (−1 none)", "picture (−1 none, −2 the speaker's stand)", "name", "text"},
         {false, false, true, true},
         4},
        {S::SetVisual,
         {"picture (−1 none)", "colour effect", "effect value 1", "effect value 2", "effect value 3"},
         {false, false, false, false, false},
         5},
        {S::JumpScript,
         {"script", "bank", "argument 1", "argument 2", "argument 3", "argument 4", "argument 5", "argument 6",
          "argument 7", "argument 8"},
         {true, false, false, false, false, false, false, false, false, false},
         2},
    };
    for (const Row& row : rows) {
        const CommandParameters p = ScriptCommandParameters(static_cast<int32_t>(row.id));
        std::vector<std::string> names;
        std::vector<bool> texts;
        for (const CommandParameter& q : p.list) {
            names.push_back(q.name);
            texts.push_back(q.text);
        }
        EXPECT_EQ(names, row.names) << ScriptCommandName(static_cast<int32_t>(row.id));
        EXPECT_EQ(texts, row.texts) << ScriptCommandName(static_cast<int32_t>(row.id));
        EXPECT_EQ(p.required, row.required) << ScriptCommandName(static_cast<int32_t>(row.id));
    }
    EXPECT_TRUE(ScriptCommandSignature(-1).arguments.empty());
    EXPECT_TRUE(ScriptCommandSignature(kScriptCommandCount).arguments.empty());
}

// Every parameter has a name, a call never needs more than the 32 arguments
// that reach a body, and a command that says what it waits for or returns
// says it in words.
TEST(CommandSignature, EverySignatureIsWellFormed) {
    for (int32_t id = 0; id < kScriptCommandCount; ++id) {
        const CommandParameters p = ScriptCommandParameters(id);
        EXPECT_LE(p.list.size(), static_cast<size_t>(CommandCall::kArgumentCount)) << ScriptCommandName(id);
        EXPECT_LE(p.required, p.list.size()) << ScriptCommandName(id);
        for (const CommandParameter& q : p.list) {
            EXPECT_FALSE(q.name.empty()) << ScriptCommandName(id);
            EXPECT_EQ(q.name.find_first_of("[]\""), std::string::npos) << ScriptCommandName(id) << ": " << q.name;
        }
    }
}

// What a body leaves behind: its result, the whole game state, the main game
// object's waits and the objects it made.
struct Outcome {
    int32_t result = 0;
    std::vector<uint8_t> state;
    std::array<int32_t, 11> waits{};
    size_t objects = 0;

    bool operator==(const Outcome&) const = default;
};

class CommandArguments : public ScriptWorld {
protected:
    // A fresh world, then the body with every argument of its signature
    // given (numbers 1, texts "a") and the ones past it 0 and empty, or, with
    // `past`, 7 and "b".
    Outcome Run(int32_t id, bool past) {
        TearDown();
        SetUp();
        UseSmallScreenWithCaches();
        // Script object 1 lives, so that the object commands reach their
        // channels, queues and waits.
        CommandCall colour{Main(), static_cast<int32_t>(S::SetColorObject), {1, 0, 0, 8, 8, 255, 255, 255}, {}};
        GetCommandBody(colour.id)(colour);
        g_pObjectManager->CommitNew();
        const CommandParameters p = ScriptCommandParameters(id);
        CommandCall call{Main(), id, {}, {}};
        for (size_t i = 0; i < call.a.size(); ++i) {
            if (i < p.list.size()) {
                call.a[i] = p.list[i].text ? static_cast<int32_t>(i) : 1;
                if (p.list[i].text) call.s[i] = "a";
            } else if (past) {
                call.a[i] = 7;
                call.s[i] = "b";
            }
        }
        Outcome out;
        out.result = GetCommandBody(id)(call);
        out.state.resize(kGameStateSize);
        WriteGameState(g_gameState, std::span<uint8_t, kGameStateSize>(out.state.data(), kGameStateSize));
        const CMain& m = *g_pMain;
        out.waits = {static_cast<int32_t>(m.Wait), m.WaitFrames,         m.EffectWait,          m.VisualWait,
                     m.StandWait,                  m.WaitStandNumber,    m.ObjectWait,          m.WaitObjectNumber,
                     m.WaitSoundChannel,           m.WaitLoopVoiceChannel, m.AutoWaitFrames};
        out.objects = g_pObjectManager->NewCount() + g_pObjectManager->LiveCount();
        return out;
    }
};

// The assembler refuses calls by the signatures, so a body that read an
// argument past its signature would read what no accepted call can give:
// each body is run with the arguments past its signature at 0 and at other
// values, and must leave the same behind.
TEST_F(CommandArguments, NoBodyReadsPastItsSignature) {
    // These reach outside the game (the desktop's opener and wallpaper, a
    // system message box, the program's end) or read the clock.
    const std::set<S> outside = {S::ExitGame, S::Execute, S::SetWallPaper, S::MessageBox, S::GetDateTime};
    int probed = 0;
    for (int32_t id = 0; id < kScriptCommandCount; ++id) {
        if (!GetCommandBody(id) || outside.count(static_cast<S>(id))) continue;
        SCOPED_TRACE(ScriptCommandName(id));
        const Outcome zero = Run(id, false);
        const Outcome other = Run(id, true);
        EXPECT_EQ(zero.result, other.result);
        EXPECT_TRUE(zero.state == other.state) << "the game state differs";
        EXPECT_EQ(zero.waits, other.waits);
        EXPECT_EQ(zero.objects, other.objects);
        ++probed;
    }
    EXPECT_GT(probed, 300);
}

}  // namespace
