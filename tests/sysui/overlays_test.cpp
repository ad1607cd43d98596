// What stands over the scene for the player's system: the information line,
// the menu backdrop, the music title banner, the sprite cursor and the
// loading animation's pictures.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/fake/fake_message_boxes.h"
#include "platform/text_encoding.h"
#include "overlay_world.h"
#include "scene/scene_handles.h"
#include "scene/snap.h"
#include "sysui/overlays/bgm_name.h"
#include "sysui/overlays/info_message.h"
#include "sysui/overlays/loading.h"
#include "sysui/overlays/menu_bg.h"
#include "sysui/overlays/mouse_cursor.h"
#include "sysui/overlays/player_data_notice.h"
#include "sysui/system_ui.h"
#include "text/string_object.h"

namespace {

using OverlaysTest = OverlayWorld;

// The info line opens in (32 - 16) x 8 / 16 steps.
constexpr int32_t kOpening = 8;

CInfoMessage* InfoLine() { return static_cast<CInfoMessage*>(g_systemUi.InfoMessageHandle.Get()); }

CString* TextOf(CObject& o, size_t child = 0) {
    return child < o.children.size() ? static_cast<CString*>(o.children[child].Get()) : nullptr;
}

// Which colour each notice takes, and when there is none.
TEST_F(OverlaysTest, ANoticeTakesTheColourOfItsKindAndReplacesTheOneShown) {
    struct Row {
        const char* name;
        const char* text;
        int32_t kind, flag, setting;
        int32_t colour;  // -1: no line
    };
    const Row rows[] = {
        {"a result", "saved", 0, 0, 1, 16},
        {"a prompt", "choose", 1, 0, 1, 17},
        {"a refusal", "no", 0, 1, 1, 18},
        {"a refusal among prompts", "no", 1, 7, 1, 18},
        {"an empty text", "", 0, 0, 1, -1},
        {"the setting off", "saved", 0, 0, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShowInfoMessage("before", 0, 0);
        CObjectHandle before(InfoLine());
        ASSERT_TRUE(before);
        g_settings[SettingId::InfoMessages] = row.setting;
        ShowInfoMessage(row.text, row.kind, row.flag);
        g_pObjectManager->CommitNew();
        EXPECT_EQ(before->state, CInfoMessage::kClosingState) << "the line shown before goes";
        if (row.colour < 0) {
            EXPECT_FALSE(InfoLine());
        } else {
            ASSERT_TRUE(InfoLine());
            ASSERT_NE(TextOf(*InfoLine()), nullptr);
            EXPECT_EQ(TextOf(*InfoLine())->GetLayout().colour, static_cast<Pixel32>(UIColors[row.colour]));
        }
        g_settings[SettingId::InfoMessages] = 1;
        CloseInfoMessage();
        for (int i = 0; i < 20; ++i) Frame();
    }
}

// The troubles with the player's own files speak through the information
// line as refusals, except the settings file's, which a box tells.
TEST_F(OverlaysTest, ThePlayersFileTroublesShowInTheInformationLine) {
    platform::ScopedFakeMessageBoxes boxes;
    TellPlayerData(PlayerDataNotice::SaveNotWritten, 4);
    ASSERT_TRUE(InfoLine());
    ASSERT_NE(TextOf(*InfoLine()), nullptr);
    EXPECT_EQ(TextOf(*InfoLine())->GetLayout().text, platform::Utf8ToCp932("5番にセーブできませんでした"));
    EXPECT_EQ(TextOf(*InfoLine())->GetLayout().colour, static_cast<Pixel32>(UIColors[18]));
    CloseInfoMessage();
    TellPlayerData(PlayerDataNotice::SettingsDamaged);
    EXPECT_FALSE(InfoLine());
    EXPECT_EQ(boxes->shown.size(), 1u);
}

// A notice opens, holds 128 frames and closes; a kept one holds on; the
// band is the text's width and the line's height at the bottom edge.
TEST_F(OverlaysTest, ANoticeLastsItsOpeningAndAHoldUnlessKept) {
    TextSizeTable[CInfoMessage::kSizeRow] = TextSizeRow{10, 14, 0, 2};
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        auto* line = Add(new CInfoMessage("abcd", 0xFFFFFF, keep));
        CObjectHandle handle(line);
        EXPECT_EQ(line->GetWidth(), 4 * 10 / 2 + 12);
        EXPECT_EQ(line->GetHeight(), 14 + 8);
        for (int frame = 1; frame < kOpening + CInfoMessage::kHoldFrames; ++frame) Frame();
        EXPECT_EQ(line->state, CInfoMessage::kShownState);
        Frame();
        if (!keep) {
            EXPECT_EQ(line->state, CInfoMessage::kClosingState);
            for (int frame = 1; frame < kOpening; ++frame) Frame();
            EXPECT_TRUE(handle) << "it shrinks back first";
            Frame();
            EXPECT_FALSE(handle);
        } else {
            for (int frame = 0; frame < 3 * CInfoMessage::kHoldFrames; ++frame) Frame();
            EXPECT_EQ(line->state, CInfoMessage::kShownState);
            line->Close();
            for (int frame = 0; frame < kOpening; ++frame) Frame();
            EXPECT_FALSE(handle);
        }
    }
}

TEST_F(OverlaysTest, TheBandGrowsFromItsMiddleLineAndGlowsWhileItHolds) {
    TextSizeTable[CInfoMessage::kSizeRow] = TextSizeRow{10, 14, 0, 2};
    UIColors[19] = 0x204080;
    auto* line = Add(new CInfoMessage("", 0xFFFFFF, true));
    const int32_t top = kHeight - line->GetHeight(), right = line->GetWidth();
    auto draw = [&] {
        screen_.Clear(0xFF000000);
        line->Draw(screen_, 0, 0);
    };
    // Before its first step it is a line of no height.
    draw();
    for (int32_t y = top - 2; y < kHeight; ++y) EXPECT_EQ(screen_.GetPixel(right / 2, y), 0xFF000000u) << y;
    // Held: the band and nothing beside it; its inside brightens and darkens
    // again over 64 frames.
    for (int frame = 0; frame < kOpening; ++frame) Frame();
    ASSERT_EQ(line->state, CInfoMessage::kShownState);
    draw();
    const Pixel32 dim = screen_.GetPixel(right / 2, top + 5);
    EXPECT_NE(dim, 0xFF000000u);
    EXPECT_EQ(screen_.GetPixel(right / 2, top - 1), 0xFF000000u);
    EXPECT_EQ(screen_.GetPixel(right, top + 5), 0xFF000000u);
    EXPECT_EQ(screen_.GetPixel(0, top + 5) & 0xFFFFFF, 0x204080u) << "the frame";
    for (int frame = 0; frame < 31; ++frame) Frame();
    draw();
    const Pixel32 bright = screen_.GetPixel(right / 2, top + 5);
    EXPECT_GT(bright & 0xFF, dim & 0xFF);
    EXPECT_GT(bright >> 16 & 0xFF, dim >> 16 & 0xFF);
    for (int frame = 0; frame < 33; ++frame) Frame();
    draw();
    EXPECT_EQ(screen_.GetPixel(right / 2, top + 5), dim);
}

// The backdrop's colour channels are sixteen steps of the setting, 255 at
// the top; at full opacity the fill is the colour itself.
TEST_F(OverlaysTest, TheMenuBackdropFillsInThePlayersColourOverTheFrozenScene) {
    struct Row {
        int32_t setting;
        uint32_t channel;
    };
    const Row rows[] = {{16, 255}, {15, 240}, {0, 0}, {1, 16}, {17, 255}, {-3, 0}, {INT32_MAX, 255}};
    g_settings[SettingId::MenuBGAlpha] = 32;
    g_settings[SettingId::MenuBGPatternAlpha] = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        g_settings[SettingId::MenuBGColor] = row.setting;
        g_settings[SettingId::MenuBGColor + 1] = 0;
        g_settings[SettingId::MenuBGColor + 2] = 16;
        auto* backdrop = Add(new CMenuBG());
        CObjectHandle handle(backdrop);
        EXPECT_TRUE(SnapHandle) << "the scene is frozen behind it";
        for (int frame = 0; frame < 16; ++frame) Frame();
        screen_.Clear(0xFF808080);
        backdrop->Draw(screen_, 0, 0);
        EXPECT_EQ(screen_.GetPixel(10, 10) & 0xFFFFFF, row.channel << 16 | 0x0000FF);
        backdrop->Close();
        Frame();
        EXPECT_FALSE(SnapHandle) << "the live scene shows again";
        for (int frame = 1; frame < 16; ++frame) Frame();
        EXPECT_FALSE(handle) << "faded out and gone";
    }
}

// The banner of a piece with a title: the note and the title, sliding 32
// pixels right; the note hops twice and stands where it began when the
// banner closes itself after 160 frames.
TEST_F(OverlaysTest, TheMusicBannerSlidesInHopsAndGoesAfterItsTime) {
    BGMTable = {BGMDef{"a", "Song", 0, 100}, BGMDef{"b", "", 0, 100}};
    auto* banner = Add(new CBGMName(0, true));
    CObjectHandle handle(banner);
    ASSERT_EQ(banner->children.size(), 2u);
    CObject* title = banner->children[0].Get();
    CObject* note = banner->children[1].Get();
    // x = 320 - (8 x 4 bytes) / 2 - 0 - 56
    const int32_t x = kWidth - 8 * 4 / 2 - 56;
    EXPECT_EQ(note->GetX(), x);
    int32_t lowest = 4, highest = 4;
    for (int frame = 1; frame < CBGMName::kFrames; ++frame) {
        Frame();
        lowest = std::max(lowest, note->GetY());
        highest = std::min(highest, note->GetY());
    }
    EXPECT_EQ(title->GetX(), x + CBGMName::kSlide + 18);
    EXPECT_EQ(title->GetY(), 4);
    EXPECT_EQ(note->GetX(), x + CBGMName::kSlide);
    EXPECT_EQ(note->GetY(), 4);
    EXPECT_EQ(lowest, 8);
    EXPECT_EQ(highest, 2);
    EXPECT_TRUE(handle);
    Frame();
    EXPECT_FALSE(handle) << "closed with its texts";

    // Without a title nothing is shown, but the banner lives its time; one
    // that does not close itself stays.
    auto* untitled = Add(new CBGMName(1, true));
    CObjectHandle untitledHandle(untitled);
    EXPECT_TRUE(untitled->children.empty());
    auto* staying = Add(new CBGMName(0, false));
    CObjectHandle stayingHandle(staying);
    for (int frame = 1; frame < CBGMName::kFrames; ++frame) Frame();
    EXPECT_TRUE(untitledHandle);
    Frame();
    EXPECT_FALSE(untitledHandle);
    for (int frame = 0; frame < 400; ++frame) Frame();
    EXPECT_TRUE(stayingHandle);
}

TEST_F(OverlaysTest, ANewPieceReplacesTheBannerWhenThePlayerWantsIt) {
    BGMTable = {BGMDef{"a", "Song", 0, 100}, BGMDef{"b", "Other", 0, 100}};
    ShowBGMName(0);
    CObjectHandle first(g_systemUi.BGMNameHandle);
    ASSERT_TRUE(first);
    ShowBGMName(1);
    EXPECT_FALSE(first) << "the banner shown closes";
    ASSERT_TRUE(g_systemUi.BGMNameHandle);
    EXPECT_EQ(g_systemUi.BGMNameHandle->GetNumber(), 1);
    g_settings[SettingId::BGMNameBanner] = 0;
    ShowBGMName(0);
    EXPECT_FALSE(g_systemUi.BGMNameHandle);
    // Numbers outside the table show no title.
    g_settings[SettingId::BGMNameBanner] = 1;
    for (const int32_t n : {-1, 2, INT32_MAX, INT32_MIN}) {
        ShowBGMName(n);
        ASSERT_TRUE(g_systemUi.BGMNameHandle);
        EXPECT_TRUE(g_systemUi.BGMNameHandle->children.empty());
    }
    CloseBGMName();
    EXPECT_FALSE(g_systemUi.BGMNameHandle);
}

// Where the pointer is, which device the player uses and whether the script
// shows the cursor decide between the sprite, the system's arrow and
// nothing; the system cursor's count is where it was once the cursor goes.
TEST_F(OverlaysTest, TheCursorFadesInWhereTheGameWantsItAndLeavesTheArrowElsewhere) {
    struct Row {
        const char* name;
        int32_t style;
        bool shown, active, mouseActive, idleFade;
        int32_t x;
        int32_t state;
        bool arrow, sprite;
    };
    const Row rows[] = {
        {"shown, the mouse in use", 0, true, true, true, true, 100, CMouseCursor::kShownState, false, true},
        {"not shown", 0, false, true, true, true, 100, CMouseCursor::kHiddenState, false, false},
        {"over the bars beside the game", 0, true, true, true, true, -5, CMouseCursor::kHiddenState, true, false},
        {"past the right edge", 0, true, true, true, true, kWidth, CMouseCursor::kHiddenState, true, false},
        {"another window active", 0, true, false, true, true, 100, CMouseCursor::kHiddenState, true, false},
        {"the keyboard in use, idle fade", 0, true, true, false, true, 100, CMouseCursor::kHiddenState, false,
         false},
        {"the keyboard in use, no idle fade", 0, true, true, false, false, 100, CMouseCursor::kShownState, false,
         true},
        {"the system's cursor, shown", 4, true, true, true, true, 100, CMouseCursor::kShownState, true, false},
        {"the system's cursor, not shown", 4, false, true, true, true, 100, CMouseCursor::kHiddenState, false,
         false},
        {"a style out of range is the system's", 9, true, true, true, true, 100, CMouseCursor::kShownState, true,
         false},
        {"a negative style too", -1, true, true, true, true, 100, CMouseCursor::kShownState, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int32_t countBefore = cursor_->ShowCount();
        {
            auto* cursor = Add(new CMouseCursor());
            EXPECT_FALSE(cursor_->visible) << "the game's own pointer takes over";
            cursor->SetNumber(row.style);
            if (row.shown) cursor->Show();
            g_isActive = row.active ? 1 : 0;
            g_settings[SettingId::CursorIdleFade] = row.idleFade ? 1 : 0;
            g_inputState.mouseActive = row.mouseActive ? 1 : 0;
            g_inputState.mouseX = row.x;
            g_inputState.mouseY = 50;
            // The first frame turns it to its state, the next eight fade.
            for (int frame = 0; frame <= CMouseCursor::kFadeFrames; ++frame) Frame();
            EXPECT_EQ(cursor->state, row.state);
            EXPECT_EQ(cursor_->visible, row.arrow);
            EXPECT_EQ(cursor->IsSystemCursorVisible(), row.arrow);
            screen_.Clear(0xFF000000);
            cursor->Draw(screen_, 0, 0);
            EXPECT_EQ(screen_.GetPixel(101, 51) & 0xFFFFFF, row.sprite ? kRed & 0xFFFFFF : 0u);
            cursor->Kill();
            g_pObjectManager->DeleteKilled();
        }
        EXPECT_EQ(cursor_->ShowCount(), countBefore);
        g_isActive = 1;
    }
}

TEST_F(OverlaysTest, PressingAKeyFadesTheCursorOutAndMovingTheMouseBringsItBack) {
    auto* cursor = Add(new CMouseCursor());
    cursor->SetNumber(0);
    cursor->Show();
    g_inputState.mouseActive = 1;
    g_inputState.mouseX = g_inputState.mouseY = 20;
    for (int frame = 0; frame <= CMouseCursor::kFadeFrames; ++frame) Frame();
    EXPECT_EQ(cursor->uiCounter.GetValue(), 256);
    g_inputState.mouseActive = 0;
    std::vector<int32_t> opacities;
    for (int frame = 0; frame < CMouseCursor::kFadeFrames + 1; ++frame) {
        Frame();
        opacities.push_back(cursor->uiCounter.GetValue());
    }
    EXPECT_EQ(opacities, (std::vector<int32_t>{256, 224, 192, 160, 128, 96, 64, 32, 0}));
    g_inputState.mouseActive = 1;
    for (int frame = 0; frame < CMouseCursor::kFadeFrames + 1; ++frame) Frame();
    EXPECT_EQ(cursor->uiCounter.GetValue(), 256);
    // Hidden by the script, it fades out whatever the mouse does.
    cursor->Hide();
    for (int frame = 0; frame < CMouseCursor::kFadeFrames + 1; ++frame) Frame();
    EXPECT_EQ(cursor->uiCounter.GetValue(), 0);
}

// The loading animation keeps its own pictures of the row: its cell in the
// bottom-right corner over the ground, the row played by its ticks.
TEST_F(OverlaysTest, TheLoadingAnimationPlaysItsRowInTheBottomRightCorner) {
    CMemorySurface frame;
    ASSERT_TRUE(frame.Create(kWidth, kHeight, SurfaceKind::Texture));
    const Pixel32 ground = 0xFFFFFF;
    CLoading loading(g_systemSprite.get(), 1, kWidth, kHeight, ground);
    // The sheet may go while the animation runs on.
    g_systemSprite.reset();
    const Pixel32 corner[] = {kGreen, kGreen, kBlue, kBlue, kGreen};
    for (const Pixel32 colour : corner) {
        loading.Draw(frame, 0, 0);
        EXPECT_EQ(frame.GetPixel(kWidth - 1, kHeight - 1), colour);
        EXPECT_EQ(frame.GetPixel(kWidth - 4, kHeight - 4), colour);
        EXPECT_EQ(frame.GetPixel(kWidth - 5, kHeight - 1), ground);
        EXPECT_EQ(frame.GetPixel(0, 0), ground);
        loading.Update();
    }
}

TEST_F(OverlaysTest, ALoadingRowThatCannotBeShownLeavesTheGround) {
    CMemorySurface frame;
    ASSERT_TRUE(frame.Create(kWidth, kHeight, SurfaceKind::Texture));
    struct Row {
        const char* name;
        bool sheet;
        int32_t row;
    };
    const Row rows[] = {{"no sheet", false, 1}, {"no such row", true, 3}, {"a negative row", true, -1},
                        {"the smallest row", true, INT32_MIN}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CLoading loading(row.sheet ? g_systemSprite.get() : nullptr, row.row, kWidth, kHeight, 0);
        for (int tick = 0; tick < 3; ++tick) {
            loading.Update();
            loading.Draw(frame, 0, 0);
            EXPECT_EQ(frame.GetPixel(kWidth - 1, kHeight - 1), 0u);
        }
    }
    // A surface of another size is not drawn into.
    CMemorySurface small;
    ASSERT_TRUE(small.Create(8, 8, SurfaceKind::Texture));
    small.Clear(0xFF123456);
    CLoading loading(g_systemSprite.get(), 1, kWidth, kHeight, 0);
    loading.Draw(small, 0, 0);
    EXPECT_EQ(small.GetPixel(7, 7), 0xFF123456u);
}

// A row of many screen-sized pictures keeps the first ones and shows the
// ground for the rest, so a sheet cannot make it hold unbounded memory.
TEST_F(OverlaysTest, TheLoadingAnimationKeepsAtMostABudgetOfPictures) {
    SpmContent sheet;
    sheet.imageNames = {"cell0.png"};
    const int32_t count = static_cast<int32_t>(CLoading::kMaxCellScreens) + 3;
    for (int32_t i = 0; i < count; ++i) AddPattern(sheet, 0, kWidth, kHeight);
    SpmAnimation& row = sheet.animations.emplace_back();
    for (int32_t i = 0; i < count; ++i) row.frames.push_back(SpmFrame{0, {i}});
    const std::vector<uint8_t> bytes = WriteSpm(sheet);
    folder_.WriteFile("big.spm", std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(pack_.AddDirectory(folder_.EnginePath()));
    std::shared_ptr<CAnime> big = GetAnime("big.spm");
    ASSERT_TRUE(big);
    ASSERT_EQ(big->GetPatternCount(), count);

    CMemorySurface frame;
    ASSERT_TRUE(frame.Create(kWidth, kHeight, SurfaceKind::Texture));
    CLoading loading(big.get(), 0, kWidth, kHeight, 0);
    for (int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        loading.Draw(frame, 0, 0);
        EXPECT_EQ(frame.GetPixel(0, 0), i < CLoading::kMaxCellScreens ? kRed : 0u);
        loading.Update();
    }
}

}  // namespace
