// The buttons of the player's system: what they show of their rows, how
// the focus looks, where they stand and what they answer to.
#include <gtest/gtest.h>

#include "sysui/widgets/system_button_registry.h"
#include "widget_world.h"

namespace {

class ButtonTest : public WidgetWorld {
protected:
    // A toggle of the quick config bar, bound to setting 68 with the value 0,
    // on an owner at (20, 20) that has faded in by `alpha`.
    CButton& Toggle(int32_t alpha = 256) {
        SystemButtonDef& def = Row(55, ButtonKind::QuickToggle, kNormalRow, kOffRow, kFocusedRow);
        def.setting = {SettingRef::Target::Setting, SettingId::QuickConfigBarEnabled};
        def.value = 0;
        def.x = 5;
        def.y = 5;
        owner_ = Added(new COwner(20, 20, alpha));
        return *AddedChild(owner_, new CButton(owner_, 55));
    }
    Pixel32 Drawn(CButton& button) {
        target_->Clear(kBack);
        button.Draw(*target_, 0, 0);
        return At(26, 26);
    }

    COwner* owner_ = nullptr;
};

// Normal while the bound setting holds the row's value, off while it does
// not; the focused picture fades in over 8 frames and out again; while the
// owner fades there is no focus look.
TEST_F(ButtonTest, TheRowsShowTheBoundSettingAndTheFocus) {
    struct Row {
        const char* name;
        int32_t setting;
        int32_t ownerAlpha;
        int32_t focusedFrames;  // then kept focused; negative: focused 8, then that many without
        Pixel32 shown;
    };
    const Row rows[] = {
        {"the setting holds the value", 0, 256, 0, kRed},
        {"the setting differs", 1, 256, 0, kGreen},
        {"focused for the whole fade", 0, 256, 8, kBlue},
        {"focused half-way", 0, 256, 4, 0x7F007F},
        {"the focus gone again", 0, 256, -8, kRed},
        {"an owner fading in, focused", 1, 128, 8, 0x007F00},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CButton& button = Toggle(row.ownerAlpha);
        g_settings[SettingId::QuickConfigBarEnabled] = row.setting;
        if (row.focusedFrames != 0) button.SetFocus(true);
        Frames(row.focusedFrames < 0 ? 8 : row.focusedFrames);
        if (row.focusedFrames < 0) {
            button.SetFocus(false);
            Frames(-row.focusedFrames);
        }
        // The colour; what a blend leaves in the screen's alpha is no matter.
        EXPECT_EQ(Drawn(button) & 0xFFFFFF, row.shown & 0xFFFFFF);
        owner_->Kill();
        Frames(1);
    }
}

// A button without a focused row glows: its picture again, added in the
// interface's first colour scaled by a pulse that is strongest when the
// focus arrives and every 64 frames after, and gone half-way between.
TEST_F(ButtonTest, WithoutAFocusedRowTheButtonGlowsWithAPulse) {
    EXPECT_EQ(CButton::PulseLevel(256, 0), 256);
    EXPECT_EQ(CButton::PulseLevel(256, 16), 128);
    EXPECT_EQ(CButton::PulseLevel(256, 32), 0);
    EXPECT_EQ(CButton::PulseLevel(128, 0), 128);

    Row(SystemButtonId::HideWindows, ButtonKind::ControlBar, kDarkRow);
    COwner* owner = Added(new COwner(0, 0, 256));
    CButton& button = *AddedChild(owner, new CButton(owner, SystemButtonId::HideWindows));
    button.SetFocus(true);
    // 64 frames on, the fade is whole and the pulse at its strongest: a
    // channel of 255 stays 255 there rather than wrapping to nothing.
    Frames(64);
    EXPECT_EQ(button.FocusColour(), 0xFFFFFFu);
    button.Draw(*target_, 0, 0);
    for (const int shift : {0, 8, 16}) EXPECT_GE(At(2, 2) >> shift & 0xFF, 0x7Eu) << "the dark grey lit to about twice";
    Frames(32);
    EXPECT_EQ(button.FocusColour(), 0u);
    target_->Clear(kBack);
    button.Draw(*target_, 0, 0);
    EXPECT_EQ(At(2, 2), kDark);
}

// A button stands where its row puts it on its owner and follows the owner;
// it answers for its focused picture's hit rectangle (else its normal one),
// on the screen, the config items only inside the list area.
TEST_F(ButtonTest, ItFollowsItsOwnerAndIsHitInsideItsPicture) {
    Row(SystemButtonId::HideWindows, ButtonKind::ControlBar, kNormalRow).x = 5;
    Row(111, ButtonKind::ConfigToggle, kNormalRow);
    Row(112, ButtonKind::ConfigToggle, -1);
    COwner* owner = Added(new COwner(20, 30, 256));
    CButton& plain = *AddedChild(owner, new CButton(owner, SystemButtonId::HideWindows));
    EXPECT_EQ(plain.GetX(), 25);
    EXPECT_EQ(plain.GetY(), 30);
    EXPECT_TRUE(plain.HitTest(25, 30));
    EXPECT_TRUE(plain.HitTest(32, 37));
    EXPECT_FALSE(plain.HitTest(33, 37));
    owner->SetPos(60, -5);
    EXPECT_EQ(plain.GetX(), 65);
    EXPECT_EQ(plain.GetY(), -5);
    EXPECT_TRUE(plain.HitTest(65, 0));
    EXPECT_FALSE(plain.HitTest(65, -1)) << "off the screen";

    // The list area runs from y 10 to 70.
    owner->SetPos(0, 5);
    CButton& item = *AddedChild(owner, new CButton(owner, 111));
    EXPECT_FALSE(item.HitTest(1, 9));
    EXPECT_TRUE(item.HitTest(1, 10));
    CButton& bare = *AddedChild(owner, new CButton(owner, 112));
    EXPECT_FALSE(bare.HitTest(1, 10)) << "no picture, no hit area";
}

// The registry names the live button of each id: the newest one made, until
// it closes. Closed without an owner it goes at once; with one, once the
// owner has faded out. Animated rows play while it lives.
TEST_F(ButtonTest, TheRegistryKnowsTheLiveButtonUntilItCloses) {
    Row(SystemButtonId::HideWindows, ButtonKind::ControlBar, kAnimatedRow);
    COwner* owner = Added(new COwner(0, 0, 256));
    CButton& first = *AddedChild(owner, new CButton(owner, SystemButtonId::HideWindows));
    EXPECT_EQ(FindSystemButton(SystemButtonId::HideWindows), &first);
    CButton& second = *AddedChild(owner, new CButton(owner, SystemButtonId::HideWindows));
    EXPECT_EQ(FindSystemButton(SystemButtonId::HideWindows), &second);

    EXPECT_EQ(second.GetCell(), 0);
    Frames(2);
    EXPECT_EQ(second.GetCell(), 1) << "the row's second frame";

    second.Close();
    EXPECT_EQ(FindSystemButton(SystemButtonId::HideWindows), nullptr);
    Frames(3);
    EXPECT_FALSE(second.IsDead()) << "the owner has not faded out";
    owner->SetAlpha(0);
    CObjectHandle watch(&second);
    Frames(1);
    EXPECT_FALSE(watch);

    auto* alone = Added(new CButton(nullptr, SystemButtonId::HideWindows));
    CObjectHandle aloneWatch(alone);
    alone->Close();
    EXPECT_FALSE(aloneWatch);
    EXPECT_EQ(FindSystemButton(SystemButtonId::HideWindows), nullptr);
    EXPECT_FALSE(first.IsDead());
}

// Buttons without a table row take the numbers after the table's and give
// them back when they close.
TEST_F(ButtonTest, ButtonsWithoutATableRowNumberOnFromTheTable) {
    ResetSystemButtonRegistry();
    const auto table = static_cast<int32_t>(SystemButtonTable.size());
    CButton a(ButtonKind::BacklogJump, SystemMode::MenuOpen, kPlayerOrMenuWaits);
    CButton b(ButtonKind::BacklogVoice, SystemMode::MenuOpen, kPlayerOrMenuWaits);
    EXPECT_EQ(RegisterUnlistedSystemButton(a), table);
    EXPECT_EQ(RegisterUnlistedSystemButton(b), table + 1);
    UnregisterSystemButton(table + 1, b);
    UnregisterSystemButton(table, a);
    EXPECT_EQ(RegisterUnlistedSystemButton(b), table) << "the numbers of the gone are given out again";
    EXPECT_EQ(FindSystemButton(table), &b);
}

}  // namespace
