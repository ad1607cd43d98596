// The mascots: dragged along the window within their area and kept where
// they are let go; a click goes to the front mascot under the pointer and
// brings a mascot from behind to the front; the dip of a click and the
// blinks; the slots without a mascot; the count of slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "message_overlay_world.h"

namespace {

class MascotTest : public MessageOverlayWorld {
protected:
    void SetUp() override {
        MessageOverlayWorld::SetUp();
        if (HasFatalFailure()) return;
        window_ = OpenWindow();
    }
    // A click on the mascot at its middle, in a frame of its own; the button
    // is let go in the frame after.
    void Click(int32_t px, int32_t py) {
        Press(px, py);
        Frame();
    }
    static int32_t KeptX(int32_t slot) { return g_settings[SettingId::MascotX + slot]; }

    CMessageWindow* window_ = nullptr;
};

// The window runs from 20 to 220; the area from 10 past its left end to 30
// short of its right: x from 30 to 190. The right limit is tried first, so
// limits that cross keep the left one.
TEST_F(MascotTest, ADragStaysInsideTheAreaAndIsKeptWhereItEnds) {
    struct Row {
        const char* name;
        int32_t leftLimit, rightLimit;
        int32_t from, by;
        int32_t x;
    };
    const Row rows[] = {
        {"a short way right", 10, -30, 100, 50, 150},
        {"a short way left", 10, -30, 100, -40, 60},
        {"past the right end", 10, -30, 100, 500, 190},
        {"past the left end", 10, -30, 100, -500, 30},
        {"onto the right limit", 10, -30, 100, 90, 190},
        {"limits that cross", 150, -150, 100, 0, 170},
        {"from the settings' widest x", 10, -30, INT32_MAX, 0, 190},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_gameDef.MascotArea = {row.leftLimit, row.rightLimit, 5};
        CMascot* m = PutMascot(1, 0, row.from);
        // The press on its body starts the drag; the pointer moves with the
        // button held.
        Press(row.from, kStandY - 10);
        Frame();
        ASSERT_TRUE(m->IsDragging());
        EXPECT_EQ(KeptX(1), row.from) << "not kept before it is let go";
        const int64_t to = int64_t{g_inputState.mouseX} + row.by;
        HeldFrame(static_cast<int32_t>(std::clamp<int64_t>(to, INT32_MIN, INT32_MAX)));
        EXPECT_EQ(m->x, row.x);
        g_inputState.mouseLeft = MouseButtonState::Released;
        Frame();
        EXPECT_FALSE(m->IsDragging());
        EXPECT_EQ(KeptX(1), row.x);
        m->Kill();
        Frame();
    }
}

// The click belongs to the front slot's mascot where two stand over each
// other; one behind the others alone under the pointer comes to the front
// slot (the mascots after it each move one slot back) and bobs there.
TEST_F(MascotTest, TheClickGoesToTheFrontMascotAndOneFromBehindComesForward) {
    // Each takes the pointer 50 pixels to either side: both from 100 to 110.
    CMascot* back = PutMascot(0, 0, 60);
    CMascot* front = PutMascot(1, 1, 150);
    Click(105, kStandY - 10);
    ASSERT_TRUE(back->HitTest(105, kStandY - 10));
    EXPECT_EQ(front->GetPattern(), CMascot::Clicked);
    EXPECT_TRUE(front->IsDragging());
    EXPECT_EQ(back->GetPattern(), CMascot::Idle);
    EXPECT_FALSE(back->IsDragging());
    EXPECT_EQ(front->Entry(), 1) << "nobody moved";
    g_inputState.mouseLeft = MouseButtonState::Released;
    Frame();

    // The one behind, where the front one is not.
    Click(70, kStandY - 10);
    EXPECT_EQ(front->Entry(), 0);
    EXPECT_EQ(front->x, 60);
    EXPECT_EQ(front->GetPattern(), CMascot::Clicked);
    EXPECT_TRUE(front->IsDragging());
    EXPECT_EQ(back->Entry(), 1);
    EXPECT_EQ(back->x, 150);
    EXPECT_FALSE(back->IsDragging());
    EXPECT_EQ(g_settings[SettingId::MascotChoice + 1], 0);
    EXPECT_EQ(g_settings[SettingId::MascotChoice + 0], 1);
    EXPECT_EQ(KeptX(1), 60);
    EXPECT_EQ(KeptX(0), 150);
}

// Three slots: the first of them clicked alone goes to the last, the
// others one back each.
TEST_F(MascotTest, ThreeSlotsTurnAroundTheOneClicked) {
    g_gameDef.MascotSlotCount = 3;
    CMascot* a = PutMascot(0, 0, 40);
    CMascot* b = PutMascot(1, 1, 100);
    CMascot* c = PutMascot(2, 0, 160);
    Click(40, kStandY - 10);
    EXPECT_EQ(a->x, 100);
    EXPECT_EQ(b->x, 160);
    EXPECT_EQ(c->x, 40);
    EXPECT_EQ(c->GetPattern(), CMascot::Clicked);
    EXPECT_EQ(b->Entry(), 0);
    EXPECT_EQ(a->Entry(), 1);
}

// A click: the mascot dips 1, 2, 2, 3, 3, 3, 2, 2, 1, 0 pixels over its
// first ten frames, laughs for 256 frames and then blinks; after the blink
// it stands idle for 128 to 383 frames.
TEST_F(MascotTest, AClickedMascotDipsLaughsAndThenBlinks) {
    CMascot* m = PutMascot(1, 0, 100);
    ASSERT_EQ(m->y, kStandY);
    EXPECT_EQ(Drawn(100, kStandY - 5), kIdle);
    Press(100, kStandY - 10);
    for (size_t k = 0; k < MascotBounceTable.size(); ++k) {
        Frame();
        EXPECT_EQ(m->y, kStandY + MascotBounceTable[k]) << "frame " << k;
    }
    const int32_t dips[] = {1, 2, 2, 3, 3, 3, 2, 2, 1, 0};
    for (size_t k = 0; k < 10; ++k) EXPECT_EQ(MascotBounceTable[k], dips[k]);
    EXPECT_EQ(Drawn(100, kStandY - 5), kClicked);
    Frames(256 - 11);
    EXPECT_EQ(m->GetPattern(), CMascot::Clicked);
    Frame();
    EXPECT_EQ(m->GetPattern(), CMascot::Blink) << "after 256 frames";
    EXPECT_EQ(Drawn(100, kStandY - 5), kBlinking);
    EXPECT_EQ(m->y, kStandY);
    // The blink row lasts 3 ticks.
    Frames(3);
    EXPECT_EQ(m->GetPattern(), CMascot::Idle);
    EXPECT_GE(m->Countdown(), 128 - 1);
    EXPECT_LE(m->Countdown(), 383);
}

// Made, it waits 128 + (the generator's next value & 255) frames, then
// blinks.
TEST_F(MascotTest, AnIdleMascotBlinksAfterItsCountdown) {
    RandomSeed = 7;
    const int32_t expected = 128 + (NextRandom() & 255);
    RandomSeed = 7;
    CMascot* m = PutMascot(0, 0, 100);
    ASSERT_EQ(m->Countdown(), expected);
    Frames(expected - 1);
    EXPECT_EQ(m->GetPattern(), CMascot::Idle);
    Frame();
    EXPECT_EQ(m->GetPattern(), CMascot::Blink);
}

// An empty slot, an entry the table lacks and a sprite set that does not
// load show nothing, take no clicks and leave the click to the page.
TEST_F(MascotTest, ASlotWithoutAMascotShowsNothingAndTakesNoClicks) {
    struct Row {
        const char* name;
        int32_t entry;
    };
    const Row rows[] = {{"an empty slot", -1}, {"past the table", 7}, {"a set that does not load", 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMascot* m = PutMascot(1, row.entry, 100);
        EXPECT_FALSE(m->HitTest(100, kStandY - 10));
        EXPECT_EQ(Drawn(100, kStandY - 5), kWindowBack);
        Click(100, kStandY - 10);
        EXPECT_FALSE(m->IsDragging());
        EXPECT_EQ(m->GetPattern(), CMascot::Idle);
        m->Kill();
        Frame();
    }
}

// Clicks count while the play, auto or skip mode runs over a shown window
// of the normal frame (or of the alternate one while the player lets the
// normal one be drawn).
TEST_F(MascotTest, AClickCountsOnlyInThePlayOverAShownWindow) {
    struct Row {
        const char* name;
        SystemMode mode;
        int32_t windowState;
        int32_t alternate, altSetting;
        bool taken;
    };
    const Row rows[] = {
        {"the play", SystemMode::Play, 2, 0, 0, true},
        {"auto mode", SystemMode::Auto, 2, 0, 0, true},
        {"skip mode", SystemMode::Skip, 2, 0, 0, true},
        {"a menu open", SystemMode::MenuOpen, 2, 0, 0, false},
        {"the windows hidden", SystemMode::WindowsHidden, 2, 0, 0, false},
        {"the window fading in", SystemMode::Play, 3, 0, 0, false},
        {"the alternate frame", SystemMode::Play, 2, 1, 1, false},
        {"the alternate frame not drawn", SystemMode::Play, 2, 1, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_pMain->Mode = row.mode;
        window_->number = row.alternate;
        g_settings[SettingId::AltWindowFrame] = row.altSetting;
        CMascot* m = PutMascot(1, 0, 100);
        window_->state = row.windowState;
        Press(100, kStandY - 10);
        m->Update();
        window_->state = 2;
        EXPECT_EQ(m->IsDragging(), row.taken);
        g_inputState.mouseLeft = MouseButtonState::Idle;
        m->Kill();
        Frame();
    }
}

// The page does not go on under a click that a mascot takes, nor while one
// is dragged with the pointer off it.
TEST_F(MascotTest, TheClickOnAMascotIsNotTheMessagesToo) {
    CMascot* m = PutMascot(1, 0, 100);
    ShowPage("Hello");
    Press(100, kStandY - 10);
    g_pMain->UpdateMessage();
    EXPECT_EQ(g_pMain->Wait, WaitState::Click);
    g_pObjectManager->UpdateAll(0);
    ASSERT_TRUE(m->IsDragging());
    g_inputState.mouseX = 400;
    g_inputState.mouseLeft = MouseButtonState::Pressed | MouseButtonState::DoubleClick;
    g_pMain->UpdateMessage();
    EXPECT_EQ(g_pMain->Wait, WaitState::Click);
    // Away from every mascot, the click is the page's.
    g_inputState.mouseLeft = MouseButtonState::Released;
    Frame();
    Press(400, 300);
    g_pMain->UpdateMessage();
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
}

// The mascot stands on the window at its fade, not on the alternate frame
// the player lets be drawn, and not without a window.
TEST_F(MascotTest, AMascotIsDrawnOnTheWindowAtItsFade) {
    PutMascot(1, 0, 100);
    EXPECT_EQ(Drawn(100, kStandY - 5), kIdle);
    EXPECT_EQ(Drawn(100, kStandY + 1), kWindowBack) << "its feet are its origin";
    window_->number = 1;
    g_settings[SettingId::AltWindowFrame] = 1;
    EXPECT_EQ(Drawn(100, kStandY - 5), kWindowBack);
    g_settings[SettingId::AltWindowFrame] = 0;
    window_->Hide();
    Frames(4);
    EXPECT_EQ(Drawn(100, kStandY - 5), 0xFF000000);
    window_->Kill();
    Frame();
    EXPECT_EQ(Drawn(100, kStandY - 5), 0xFF000000);
}

TEST_F(MascotTest, NoMoreThanThirtyTwoSlots) {
    struct Row {
        int32_t count, slots;
    };
    const Row rows[] = {{-3, 0}, {0, 0}, {2, 2}, {32, 32}, {33, 32}, {INT32_MAX, 32}};
    for (const Row& row : rows) {
        g_gameDef.MascotSlotCount = row.count;
        EXPECT_EQ(CMascot::SlotCount(), row.slots) << row.count;
    }
    // The front slot of a game with too many is the 32nd: a mascot there
    // takes its click itself.
    g_gameDef.MascotSlotCount = 40;
    CMascot* m = PutMascot(31, 0, 100);
    Click(100, kStandY - 10);
    EXPECT_TRUE(m->IsDragging());
}

}  // namespace
