// The time gauges: the auto gauge's length by the auto speed and the page's
// text, who makes it and when, its fade in and out by its UI state, and the
// bar drawn up to the progress (none for a run of no length).
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "message_overlay_world.h"
#include "sysui/overlays/time_gauge.h"

namespace {

class TimeGaugeTest : public MessageOverlayWorld {
protected:
    CTimeGauge* AddGauge(int32_t kind, int32_t total) {
        auto* gauge = new CTimeGauge(kind, total);
        (kind != 0 ? g_messageHandles.autoGauge : g_messageHandles.voiceGauge) = g_pObjectManager->Add(gauge);
        g_pObjectManager->CommitNew();
        return gauge;
    }
    CTimeGauge* AutoGauge() { return static_cast<CTimeGauge*>(g_messageHandles.autoGauge.Get()); }
};

// (L + 100) x (32 - speed) / 20 + 1 with L the page's glyph bytes (two a
// glyph), or (32 - speed) x 150 / 20 + 1 without a page.
TEST_F(TimeGaugeTest, TheAutoGaugesLengthFollowsTheSpeedAndTheText) {
    struct Row {
        const char* name;
        int32_t speed;
        int32_t glyphs;  // -1: no page
        int32_t total;
    };
    const Row rows[] = {
        {"the fastest speed", 32, 50, 1},
        {"the slowest speed, 100 bytes", 0, 50, 321},
        {"the middle speed, 40 bytes", 16, 20, 113},
        {"no page", 16, -1, 121},
        {"no page at the slowest speed", 0, -1, 241},
        {"a speed past the fastest from a settings file", 40, 50, -79},
    };
    g_pMain->Mode = SystemMode::Auto;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_settings[SettingId::AutoSpeed] = row.speed;
        CString* page = row.glyphs >= 0 ? ShowPage(std::string(static_cast<size_t>(row.glyphs), 'a')) : nullptr;
        if (page) {
            ASSERT_EQ(page->GetLayout().glyphBytes, 2 * row.glyphs);
        }
        g_pMain->AutoWaitFrames = 5;
        CTimeGauge* gauge = AddGauge(1, 999);
        EXPECT_EQ(gauge->Total(), 999) << "as made";
        Frame();
        EXPECT_EQ(gauge->Total(), row.total);
        EXPECT_EQ(gauge->Progress(), 5);
        gauge->Kill();
        if (page) page->Kill();
        Frame();
    }
}

// The message logic makes the auto gauge in auto mode only (not for an
// auto page "@a" of the play), with the setting on, once the count has
// begun; at the page's turn the bar is full.
TEST_F(TimeGaugeTest, TheMessageLogicMakesTheAutoGaugeInAutoModeAndFillsItAtTheTurn) {
    struct Row {
        const char* name;
        SystemMode mode;
        WaitState wait;
        int32_t setting;
        bool made;
    };
    const Row rows[] = {
        {"auto mode", SystemMode::Auto, WaitState::Click, 1, true},
        {"the gauge switched off", SystemMode::Auto, WaitState::Click, 0, false},
        {"an auto page in the play", SystemMode::Play, WaitState::Auto, 1, false},
        {"a click wait in the play", SystemMode::Play, WaitState::Click, 1, false},
    };
    g_settings[SettingId::AutoSpeed] = 32;  // one frame after the text is out
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpenWindow();
        ShowPage("Hello");
        g_pMain->Mode = row.mode;
        g_pMain->SetWait(row.wait);
        g_pMain->AutoWaitFrames = 0;
        g_settings[SettingId::AutoGauge] = row.setting;
        g_pMain->UpdateMessage();
        ASSERT_EQ(static_cast<bool>(AutoGauge()), row.made);
        if (row.made) {
            EXPECT_EQ(AutoGauge()->Total(), 1);
            EXPECT_EQ(AutoGauge()->Progress(), AutoGauge()->Total()) << "full as the page turns";
            EXPECT_EQ(g_pMain->Wait, WaitState::Run) << "the page turned";
        }
        ClearMessageText();
        CloseMessageWindow();
        if (CObject* gauge = AutoGauge()) gauge->Kill();
        Frames(8);
    }
}

// State 11 fades in while the run goes on and out when it ends, and then
// the gauge is gone; hidden (8) it fades out and stays; closed (5) it fades
// out and goes. Each fade takes the window's 4 frames.
TEST_F(TimeGaugeTest, ItFadesByItsStateAndGoesWhenItsRunEnds) {
    g_pMain->Mode = SystemMode::Auto;
    g_pMain->AutoWaitFrames = 1;
    CTimeGauge* gauge = AddGauge(1, 100);
    Frames(4);
    EXPECT_EQ(gauge->uiCounter.GetValue(), 256);
    gauge->Hide();
    Frames(2);
    EXPECT_EQ(gauge->uiCounter.GetValue(), 128);
    Frames(4);
    EXPECT_EQ(gauge->uiCounter.GetValue(), 0);
    ASSERT_TRUE(AutoGauge()) << "hidden, it waits";
    gauge->Show();
    Frames(4);
    EXPECT_EQ(gauge->uiCounter.GetValue(), 256);
    // The player leaves auto mode: the run is over.
    g_pMain->Mode = SystemMode::Play;
    Frames(3);
    EXPECT_EQ(gauge->uiCounter.GetValue(), 64);
    Frame();
    EXPECT_FALSE(AutoGauge());

    // The count back at 0 ends the run too; a closed gauge goes whatever runs.
    g_pMain->Mode = SystemMode::Auto;
    gauge = AddGauge(1, 100);
    Frames(4);
    g_pMain->AutoWaitFrames = 0;
    Frames(4);
    EXPECT_FALSE(AutoGauge());
    g_pMain->AutoWaitFrames = 1;
    gauge = AddGauge(1, 100);
    Frames(4);
    gauge->Close();
    Frames(4);
    EXPECT_FALSE(AutoGauge());

    // A voice gauge without a voice has nothing to measure.
    AddGauge(0, 500);
    Frame();
    EXPECT_FALSE(g_messageHandles.voiceGauge);
}

TEST_F(TimeGaugeTest, TheBarEndsWhereTheProgressHasReached) {
    struct Row {
        const char* name;
        int32_t progress, total;
        int64_t right;
    };
    const Row rows[] = {
        {"nothing yet", 0, 10, 4},
        {"half", 5, 10, 20},
        {"all", 10, 10, 36},
        {"past the end (the clip keeps it in)", 20, 10, 68},
        {"a run of no length", 3, 0, 4},
        {"a length below 0", 3, -5, 4},
        {"the largest values", INT32_MAX, INT32_MAX, 36},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CTimeGauge::BarRight(4, 36, row.progress, row.total), row.right);
    }
}

// The frame, then the bar from its left edge to the progress; a total below
// 1 shows the frame with an empty bar, and a bar of no width shows nothing.
TEST_F(TimeGaugeTest, TheGaugeDrawsItsFrameAndTheBarSoFar) {
    struct Row {
        const char* name;
        int32_t speed;   // the total: (32 - speed) x 150 / 20 + 1 without a page
        int32_t count;   // the progress
        int32_t barRow;  // of the layout
        int32_t lit;     // the bar's pixels from its left edge
    };
    const Row rows[] = {
        {"a quarter", 31, 2, 5, 8},  // total 8
        {"full", 31, 8, 5, 32},
        {"a total below 1", 40, 2, 5, 0},
        {"a bar of no width", 31, 8, 7, 0},
    };
    g_pMain->Mode = SystemMode::Auto;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_settings[SettingId::AutoSpeed] = row.speed;
        g_gameDef.AutoGaugeLayout = {300, 20, 4, row.barRow};
        g_pMain->AutoWaitFrames = row.count;
        CTimeGauge* gauge = AddGauge(1, 1);
        Frames(4);
        ASSERT_EQ(gauge->uiCounter.GetValue(), 256);
        EXPECT_EQ(Drawn(300 + 1, 22), kGaugeFrame);
        for (int32_t at = 4; at < 36; ++at) {
            EXPECT_EQ(Drawn(300 + at, 22), at - 4 < row.lit ? kGaugeBar : kGaugeFrame) << at;
        }
        EXPECT_EQ(Drawn(300 + 38, 22), kGaugeFrame) << "the bar's pattern beyond its hit rectangle";
        gauge->Kill();
        Frame();
    }
}

}  // namespace
