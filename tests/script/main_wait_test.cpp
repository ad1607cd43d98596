// Every wait takes its kind and number into the members its end test reads,
// and leaves every other member as it was.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

#include "app/main.h"
#include "script/main_wait.h"
#include "script/stand_control.h"

namespace {

// Checks how SetWait spreads a wait's kind and number over the members of MainWait. The table test
// marks the members with distinct values, flattens them into an array, and compares that array
// after the call with a copy changed only at the slots the row names, so a stray write fails just
// as a missing one does. The other tests check the numbers behind the kind enumerations and the
// free SetMainWait, which works through g_pMain.
constexpr size_t kMemberCount = 12;

std::array<int32_t, kMemberCount> Members(const MainWait& w) {
    return {w.WaitFrames,           w.EffectWait,  w.VisualWait,       w.StandWait,
            w.WaitStandNumber,      w.ObjectWait,  w.WaitObjectNumber, w.WaitSoundChannel,
            w.WaitLoopVoiceChannel, w.WaitBGMMark, w.AutoWaitFrames,   w.RedrawDone};
}

// Every member a value of its own, so a write to the wrong one shows.
MainWait Marked() {
    MainWait w;
    w.WaitFrames = 101;
    w.EffectWait = 102;
    w.VisualWait = 103;
    w.StandWait = 104;
    w.WaitStandNumber = 105;
    w.ObjectWait = 106;
    w.WaitObjectNumber = 107;
    w.WaitSoundChannel = 108;
    w.WaitLoopVoiceChannel = 109;
    w.WaitBGMMark = 110;
    w.AutoWaitFrames = 111;
    w.RedrawDone = 112;
    return w;
}

// These values index the array from Members(), so their order must follow its initializer.
// AutoWaitFrames and RedrawDone, the last two slots, have no name here because no row expects them
// to change.
enum Member {
    Frames,
    Effect,
    Visual,
    Stand,
    StandNumber,
    Object,
    ObjectNumber,
    Sound,
    LoopVoice,
    BgmMark
};

struct Row {
    WaitState state;
    std::optional<int32_t> kind, number;
    // A member named here needs its value set as well: the loop dereferences kind or number
    // without a check.
    std::optional<Member> kindMember, numberMember;
};

TEST(MainWaitTest, EachWaitKeepsItsParametersWhereItsEndTestReadsThem) {
    const Row rows[] = {
        {WaitState::Effect, 7, {}, Effect, {}},
        {WaitState::Visual, 3, {}, Visual, {}},
        {WaitState::Stand, 15, 4, Stand, StandNumber},
        {WaitState::Stand, 2, {}, Stand, {}},
        {WaitState::Object, 16, 12, Object, ObjectNumber},
        {WaitState::ObjectGroup, 0, -1, Object, ObjectNumber},
        {WaitState::SE, {}, 5, {}, Sound},
        {WaitState::SystemSE, {}, 2, {}, Sound},
        {WaitState::LoopVoice, {}, -1, {}, LoopVoice},
        {WaitState::BGM, {}, 1500, {}, BgmMark},
        // A time wait's mode shares the effect wait's member.
        {WaitState::Time, 2, 20, Effect, Frames},
        {WaitState::Time, {}, 30, {}, Frames},
        {WaitState::Click, {}, {}, {}, {}},
        {WaitState::Run, {}, {}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int32_t>(row.state));
        MainWait w = Marked();
        std::array<int32_t, kMemberCount> expected = Members(w);
        // For the row Stand, 15, 4, slot 3 goes from 104 to 15 and slot 4 from 105 to 4, while the
        // other ten keep their marks.
        if (row.kindMember) expected[*row.kindMember] = *row.kind;
        if (row.numberMember) expected[*row.numberMember] = *row.number;
        WaitParameters parameters;
        // Without a kind the default stays in the parameters; number is passed on even when empty.
        if (row.kind) parameters.kind = *row.kind;
        parameters.number = row.number;
        w.SetWait(row.state, parameters);
        EXPECT_EQ(w.Wait, row.state);
        EXPECT_EQ(Members(w), expected);
    }
}

TEST(MainWaitTest, AKindIsTheValueOfItsEnumeration) {
    MainWait w;
    w.SetWait(WaitState::Stand, {.kind = StandWaitKind::Gone, .number = -1});
    EXPECT_EQ(w.StandWait, 15);
    w.SetWait(WaitState::Object, {.kind = ObjectWaitKind::Fade, .number = 3});
    EXPECT_EQ(w.ObjectWait, 16);
}

TEST(MainWaitTest, TheMainObjectsWaitIsSetWhenThereIsOne) {
    ASSERT_EQ(g_pMain, nullptr);
    SetMainWait(WaitState::Click);  // nothing to set, and nothing breaks
    CMain main;
    g_pMain = &main;
    SetMainWait(WaitState::Visual, {.kind = VisualWaitKind::Fade});
    // The object is a local, so the global pointer is cleared before it goes out of scope.
    g_pMain = nullptr;
    EXPECT_EQ(main.Wait, WaitState::Visual);
    EXPECT_EQ(main.VisualWait, 3);
}

}  // namespace
