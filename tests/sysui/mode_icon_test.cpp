// The mode icon: the click-wait icon fades in only while the script waits for
// a click on a shown page, in the picture of a read or a new line; the read
// mark on the window; the page-wait mark's pulse past the end of the text.
#include <gtest/gtest.h>

#include <string>

#include "message_overlay_world.h"
#include "sysui/overlays/mode_icon.h"

namespace {

class ModeIconTest : public MessageOverlayWorld {
protected:
    CModeIcon* AddIcon() {
        auto* icon = new CModeIcon();
        g_pMain->ModeIconHandle = g_pObjectManager->Add(icon);
        return icon;
    }
};

TEST_F(ModeIconTest, TheClickWaitIconFadesInOnlyInAClickWaitOnAShownPage) {
    struct Row {
        const char* name;
        SystemMode mode;
        WaitState wait;
        const char* text;  // null: no page
        int32_t textState;
        int32_t alphaAfter3;
    };
    const Row rows[] = {
        {"a click wait on a shown page", SystemMode::Play, WaitState::Click, "Hello", 2, 96},
        {"the page still typing", SystemMode::Play, WaitState::Click, "Hello", 0, 0},
        {"the page fading in", SystemMode::Play, WaitState::Click, "Hello", 3, 0},
        {"no page", SystemMode::Play, WaitState::Click, nullptr, 2, 0},
        {"an empty page (a page wait's block)", SystemMode::Play, WaitState::Click, "", 2, 0},
        {"a wait inside the page", SystemMode::Play, WaitState::ClickInline, "Hello", 2, 0},
        {"an auto-mode page", SystemMode::Play, WaitState::Auto, "Hello", 2, 0},
        {"auto mode", SystemMode::Auto, WaitState::Click, "Hello", 2, 0},
        {"the windows hidden", SystemMode::WindowsHidden, WaitState::Click, "Hello", 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CModeIcon* icon = AddIcon();
        CString* page = row.text ? ShowPage(Sjis(row.text)) : nullptr;
        g_pMain->Mode = row.mode;
        g_pMain->SetWait(row.wait);
        for (int i = 0; i < 3; ++i) {
            if (page) page->state = row.textState;
            Frame();
        }
        EXPECT_EQ(icon->IconAlpha(), row.alphaAfter3);
        icon->Kill();
        if (page) page->Kill();
        Frame();
    }
}

// 32 a frame: whole after 8 frames; once the wait is over it goes the same
// way back.
TEST_F(ModeIconTest, TheIconTakesEightFramesInAndEightOut) {
    CModeIcon* icon = AddIcon();
    ShowPage("Hello");
    for (int32_t frame = 1; frame <= 9; ++frame) {
        Frame();
        EXPECT_EQ(icon->IconAlpha(), std::min(32 * frame, 256)) << frame;
    }
    g_pMain->SetWait(WaitState::Run);
    for (int32_t frame = 1; frame <= 9; ++frame) {
        Frame();
        EXPECT_EQ(icon->IconAlpha(), std::max(256 - 32 * frame, 0)) << frame;
    }
}

// The read picture for a line read before or when every line counts as
// read; its own row plays on, and so does the other's.
TEST_F(ModeIconTest, ALineReadBeforeShowsTheReadPicture) {
    struct Row {
        const char* name;
        bool read;
        uint8_t allRead;
        Pixel32 shown;
    };
    const Row rows[] = {
        {"a new line", false, 0, kUnread},
        {"a line read before", true, 0, kRead},
        {"every line counts as read", false, 1, kRead},
    };
    OpenWindow();
    ShowPage("Hello");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StandInBlock(row.read);
        g_gameState.AllLinesRead = row.allRead;
        CModeIcon* icon = AddIcon();
        Frames(8);
        EXPECT_EQ(icon->ReadFlag(), row.read || row.allRead != 0);
        const Pixel32 first = Drawn(kWindowX + 150, kWindowY + 30);
        if (row.shown == kRead) {
            EXPECT_EQ(first, kRead);
        } else {
            EXPECT_TRUE(first == kUnread || first == kUnread2);
            Frame();
            EXPECT_NE(Drawn(kWindowX + 150, kWindowY + 30), first) << "the row plays, a frame a frame";
        }
        icon->Kill();
        Frame();
    }
}

// The icon only with the mode-icon setting; the read mark with its own
// setting, on the window at the window's fade.
TEST_F(ModeIconTest, TheIconAndTheReadMarkStandOnTheWindowByTheirSettings) {
    CMessageWindow* window = OpenWindow();
    ShowPage("Hello");
    StandInBlock(true);
    AddIcon();
    Frames(8);
    const int32_t iconX = kWindowX + 150, iconY = kWindowY + 30, markX = kWindowX + 4, markY = kWindowY + 4;
    EXPECT_EQ(Drawn(iconX + 1, iconY + 1), kRead);
    EXPECT_EQ(Drawn(markX + 1, markY + 1), kReadMark);
    EXPECT_EQ(Drawn(markX + 7, markY + 1), kWindowBack) << "the mark is 6 wide";

    g_settings[SettingId::ModeIcons] = 0;
    EXPECT_EQ(Drawn(iconX + 1, iconY + 1), kWindowBack);
    EXPECT_EQ(Drawn(markX + 1, markY + 1), kReadMark);
    g_settings[SettingId::ModeIcons] = 1;
    g_settings[SettingId::ReadMarkIcon] = 0;
    EXPECT_EQ(Drawn(markX + 1, markY + 1), kWindowBack);
    g_settings[SettingId::ReadMarkIcon] = 1;

    // Half faded, the window's mark is half seen over black.
    window->Hide();
    Frames(2);
    ASSERT_EQ(window->Fade(), 128);
    // Over the half-seen back (blue 0x20): 0x20 + (0xC0 - 0x20) / 2.
    const Pixel32 half = Drawn(markX + 1, markY + 1);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 0x70, 2);
    // No window, no mark; a new line, no mark.
    window->Kill();
    Frame();
    EXPECT_EQ(Drawn(markX + 1, markY + 1), 0xFF000000);
    OpenWindow();
    StandInBlock(false);
    Frame();
    EXPECT_EQ(Drawn(markX + 1, markY + 1), kWindowBack);
}

// 8 a frame up to 256 and back to 0: a triangle of 64 frames, while the page
// waits inside itself with its text out; gone at once when the wait ends.
TEST_F(ModeIconTest, ThePageWaitMarkPulsesOverSixtyFourFramesAndGoesAtOnce) {
    CModeIcon* icon = AddIcon();
    ShowPage("Hello");
    g_pMain->SetWait(WaitState::ClickInline);
    struct Step {
        int32_t frame, pulse;
    };
    const Step steps[] = {{1, 8}, {16, 128}, {31, 248}, {32, 256}, {33, 248}, {48, 128},
                          {63, 8},  {64, 0},   {65, 8},   {96, 256}, {128, 0}};
    int32_t frame = 0;
    for (const Step& s : steps) {
        while (frame < s.frame) {
            Frame();
            ++frame;
        }
        EXPECT_EQ(icon->Pulse(), s.pulse) << "frame " << s.frame;
    }
    Frames(10);
    ASSERT_EQ(icon->Pulse(), 80);
    g_pMain->SetWait(WaitState::Run);
    Frame();
    EXPECT_EQ(icon->Pulse(), 0);
    // And it starts again from 0 upwards.
    g_pMain->SetWait(WaitState::ClickInline);
    Frame();
    EXPECT_EQ(icon->Pulse(), 8);
    // A page still typing shows none.
    static_cast<CString*>(g_messageHandles.text.Get())->state = 0;
    Frame();
    EXPECT_EQ(icon->Pulse(), 0);
}

// One character's width and height past where the last glyph stands.
TEST_F(ModeIconTest, ThePageWaitMarkStandsPastTheEndOfTheText) {
    AddIcon();
    CString* page = ShowPage("Hi");
    g_pMain->SetWait(WaitState::ClickInline);
    Frames(32);
    int32_t endX = 0, endY = 0;
    page->GetEndPos(endX, endY);
    const CTextLayout& layout = page->GetLayout();
    ASSERT_GT(layout.charWidth, 0);
    const int32_t markX = endX + layout.charWidth, markFoot = endY + layout.charHeight;
    // Its origin is its bottom-left corner.
    EXPECT_EQ(Drawn(markX + 1, markFoot - 2), kPageWait);
    EXPECT_NE(Drawn(markX + 1, markFoot + 1), kPageWait);
    g_settings[SettingId::ModeIcons] = 0;
    EXPECT_NE(Drawn(markX + 1, markFoot - 2), kPageWait);
}

}  // namespace
