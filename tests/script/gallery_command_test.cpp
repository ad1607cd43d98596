// The script's opening of the gallery: its kinds and galleries, its wait,
// and the scene and event replays it hands to the main script; and the
// gallery's page as the player's keys and pad use it.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "command_call.h"
#include "core/definition_tables.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "scene/scene_handles.h"
#include "script/field_text.h"
#include "sysui/gallery/extra_mode.h"
#include "sysui/gallery/play_list.h"
#include "sysui/gallery/thumbnail.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/user_vectors.h"
#include "sysui/system_ui.h"

namespace {

using S = ScriptCommand;

class GalleryCommandTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        UseSmallScreenWithCaches();
        savedSettings_ = g_settings;
        savedScenes_ = SceneListTable;
        savedEvents_ = EventListTable;
        g_settings[SettingId::MenuFadeSpeed] = 32;  // fades of one frame
        Write("idle.bin", ScriptBuilder().Bank(0).End());
        Write("replay.bin", ScriptBuilder().Bank(0).End().Bank(2).End().Bank(3).End());
        Play("idle.bin", 0);
        SceneListTable = {ListEntryDef{7}, ListEntryDef{8}, ListEntryDef{9}};
        EventListTable = {ListEntryDef{4}};
        g_gameDef.ScriptEntries[6] = {"replay", 2};
        g_gameDef.ScriptEntries[7] = {"replay", 3};
    }
    void TearDown() override {
        if (CObject* gallery = g_systemUi.ExtraModeHandle.Get()) gallery->Kill();
        PlayListClear();
        g_settings = savedSettings_;
        SceneListTable = savedScenes_;
        EventListTable = savedEvents_;
        ScriptWorld::TearDown();
    }

    // Frames of the wait and the objects; the gallery's fades are over at
    // once (nothing draws them here).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (CObject* fade = TransitionHandle.Get()) fade->Kill();
            g_pMain->UpdateWaitState();
            g_pObjectManager->UpdateAll(0);
            g_pObjectManager->CommitNew();
            g_pObjectManager->DeleteKilled();
        }
    }
    // Closes the gallery as the player leaving it does and lets it go.
    void Leave() {
        if (CExtraMode* gallery = LiveExtraMode()) gallery->Close();
        Frames(3);
    }
    static std::string ScriptName() { return std::string(FieldText(g_gameState.CurrentScriptName)); }

    std::array<int32_t, SettingId::Count> savedSettings_{};
    std::vector<ListEntryDef> savedScenes_, savedEvents_;
};

bool IsGalleryKind(int32_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 8 || kind == 16; }

// Every odd argument, as integers and as texts: the kinds 1, 2, 4, 8 and 16
// open the gallery and wait for it, any other does nothing; the low five
// bits of the second argument open the tabs. Leaving ends the wait. Nothing
// crashes, hangs or reads out of bounds (the sanitizer build runs this too).
TEST_F(GalleryCommandTest, OddArgumentsOpenTheGalleryOrNothing) {
    ForEachOddArgument({21}, [&](int32_t id, int32_t v, const std::string& t) {
        for (const int32_t kind : {v, 1, 2, 4, 8, 16, 3, 32}) {
            for (const uint32_t mask : {0u, 1u, 2u, 3u}) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << ", texts " << mask);
                g_pMain->SetWait(WaitState::Run);
                RunWith(static_cast<S>(id), {kind, v}, {t, t}, mask);
                g_pObjectManager->CommitNew();
                const int32_t a0 = (mask & 1u) ? 0 : kind;
                const int32_t a1 = (mask & 2u) ? std::popcount(mask & 1u) : v;
                const bool opens = IsGalleryKind(a0);
                EXPECT_EQ(static_cast<bool>(g_systemUi.ExtraModeHandle), opens);
                EXPECT_EQ(g_pMain->Wait == WaitState::ExtraMode, opens);
                for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(g_systemUi.GalleryEnabled[static_cast<size_t>(k)], (a1 >> k) & 1);
                if (!opens) continue;
                Frames(8);
                ASSERT_TRUE(LiveExtraMode());
                EXPECT_EQ(LiveExtraMode()->State(), ExtraModeState::List);
                Leave();
                EXPECT_FALSE(g_systemUi.ExtraModeHandle);
                EXPECT_NE(g_pMain->Wait, WaitState::ExtraMode);
            }
        }
    });
}

// No character tree and no backgrounds (no archive is open here): the
// viewer shows its arrows, and pressing each changes nothing.
TEST_F(GalleryCommandTest, TheCharacterViewerWithoutItsTablesShowsNothingToChange) {
    CallBody(S::OpenExtraMode, {16, 31});
    Frames(8);
    CExtraMode* gallery = LiveExtraMode();
    ASSERT_TRUE(gallery);
    EXPECT_EQ(g_pMain->Mode, SystemMode::GalleryChara);
    EXPECT_TRUE(gallery->Tree().IsEmpty());
    for (int32_t arrow = 0; arrow < CExtraMode::kArrows; ++arrow) {
        ASSERT_TRUE(gallery->Arrow(arrow)) << arrow;
        gallery->FocusArrow(arrow);
        gallery->PressArrow();
        Frames(1);
    }
    EXPECT_FALSE(gallery->Stand());
    EXPECT_EQ(gallery->Tree().Background(), 0);
    EXPECT_EQ(gallery->Tree().Picture(), -1);
}

TEST_F(GalleryCommandTest, AQueueOfScenesReplaysBeforeTheGalleryComesBack) {
    for (int32_t i = 0; i < 3; ++i) PlayListToggle(i, 0, 0);
    g_systemUi.PlayListCursor = 0;
    for (const int32_t expected : {1, 2}) {
        g_pMain->SetWait(WaitState::Run);
        CallBody(S::OpenExtraMode, {4, 31});
        EXPECT_FALSE(g_systemUi.ExtraModeHandle);
        EXPECT_EQ(g_pMain->Wait, WaitState::Run) << "a replay does not wait";
        EXPECT_EQ(ScriptName(), "replay.bin");
        EXPECT_EQ(g_gameState.CurrentBank, 2);
        EXPECT_EQ(g_systemUi.PlayListCursor, expected);
        Play("idle.bin", 0);
    }
    CallBody(S::OpenExtraMode, {4, 31});
    g_pObjectManager->CommitNew();
    EXPECT_TRUE(g_systemUi.ExtraModeHandle) << "the queue has run out";
    EXPECT_EQ(g_pMain->Wait, WaitState::ExtraMode);
    EXPECT_EQ(g_pMain->Mode, SystemMode::GalleryScene);
    EXPECT_EQ(g_systemUi.PlayList.size(), 3u) << "the list outlives its replays";
    // A second opening while the gallery is up opens no second one.
    const CObject* first = g_systemUi.ExtraModeHandle.Get();
    CallBody(S::OpenExtraMode, {1, 31});
    g_pObjectManager->CommitNew();
    EXPECT_EQ(g_systemUi.ExtraModeHandle.Get(), first);
}

TEST_F(GalleryCommandTest, AQueuedReplayWhoseScriptIsMissingOpensTheGallery) {
    g_gameDef.ScriptEntries[7].Script = "missing";
    PlayListToggle(0, 0, 0);
    PlayListToggle(3, 0, 0);
    g_systemUi.PlayListCursor = 0;
    CallBody(S::OpenExtraMode, {8, 31});
    g_pObjectManager->CommitNew();
    EXPECT_TRUE(g_systemUi.ExtraModeHandle);
    EXPECT_EQ(g_pMain->Mode, SystemMode::GalleryEvent);
    EXPECT_EQ(ScriptName(), "idle.bin");
}

// Once the gallery has gone, a picked scene or event replays in its own
// script; a replay whose script does not load brings the gallery back
// instead of going on in the script that opened it.
TEST_F(GalleryCommandTest, APickedReplayStartsWhenTheGalleryHasGone) {
    struct Case {
        const char* what;
        int32_t scene, event;
        std::string script;
        bool replays;
        int32_t bank;
    };
    const Case cases[] = {
        {"a scene", 1, -1, "replay", true, 2},
        {"an event", -1, 0, "replay", true, 3},
        {"nothing picked", -1, -1, "replay", false, 0},
        {"a scene whose script is missing", 2, -1, "missing", false, 0},
        {"a scene past the list's end", 3, -1, "replay", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play("idle.bin", 0);
        g_gameDef.ScriptEntries[6].Script = c.script;
        CallBody(S::OpenExtraMode, {1, 31});
        Frames(8);
        ASSERT_TRUE(LiveExtraMode());
        g_systemUi.GalleryChosenScene = c.scene;
        g_systemUi.GalleryChosenEvent = c.event;
        Leave();
        const bool failed = (c.scene >= 0 || c.event >= 0) && !c.replays;
        EXPECT_EQ(static_cast<bool>(g_systemUi.ExtraModeHandle), failed) << "the gallery comes back";
        EXPECT_EQ(g_pMain->Wait == WaitState::ExtraMode, failed);
        EXPECT_EQ(ScriptName(), c.replays ? "replay.bin" : "idle.bin");
        if (c.replays) {
            EXPECT_EQ(g_gameState.CurrentBank, c.bank);
        }
        if (CObject* gallery = g_systemUi.ExtraModeHandle.Get()) {
            EXPECT_EQ(g_pMain->Mode, SystemMode::GalleryScene);
            gallery->Kill();
            Frames(1);
        }
        g_systemUi.GalleryChosenScene = g_systemUi.GalleryChosenEvent = -1;
    }
}

// A picture list of three entries on a page of three cells: entry 0 has the
// pictures 0 and 1, entry 1 the picture 2 (never seen), entry 2 the
// pictures 3 and 4; all but 2 seen.
class GalleryPageTest : public GalleryCommandTest {
protected:
    void SetUp() override {
        GalleryCommandTest::SetUp();
        savedPages_ = CGPageTable;
        savedCG_ = CGTable;
        CGTable.assign(5, CGDef{});
        const std::vector<std::vector<int32_t>> entries{{0, 1}, {2}, {3, 4}};
        CGPageTable.clear();
        for (const auto& pictures : entries) {
            CGListDef entry;
            entry.cgNumbers.fill(-1);
            for (size_t i = 0; i < pictures.size(); ++i) entry.cgNumbers[i] = pictures[i];
            CGPageTable.push_back(entry);
        }
        g_userVectors.CGSeen = {1, 1, 0, 1, 1};
        g_gameDef.GalleryGrids[0] = {3, 1, 0, 0, 20, 20};
        g_userSettings.GalleryListTop = {};
        g_inputState = InputState{};
        CallBody(S::OpenExtraMode, {1, 31});
        Frames(8);
    }
    void TearDown() override {
        g_inputState = InputState{};
        CGPageTable = savedPages_;
        CGTable = savedCG_;
        GalleryCommandTest::TearDown();
    }
    // One frame with pad functions held for it; the next poll takes the
    // frame's input away, and with it a request to discard it.
    void Press(uint32_t pad) {
        g_inputState.pad0Repeat = pad;
        Frames(1);
        g_inputState.pad0Repeat = 0;
        g_inputState.clearInputRequest = 0;
    }

    std::vector<CGListDef> savedPages_;
    std::vector<CGDef> savedCG_;
};

TEST_F(GalleryPageTest, AMarkedPictureOpensThePicturesOfTheWholeListInItsOrder) {
    CExtraMode* gallery = LiveExtraMode();
    ASSERT_TRUE(gallery);
    ASSERT_EQ(gallery->State(), ExtraModeState::List);
    ASSERT_EQ(gallery->Cells(), 3);
    gallery->FocusThumbnail(2);
    Press(PadButtonBits::C);
    gallery->FocusThumbnail(1);
    Press(PadButtonBits::C);
    EXPECT_EQ(g_systemUi.PlayList.size(), 1u) << "a locked entry is not marked";
    gallery->FocusThumbnail(0);
    Press(PadButtonBits::C);
    ASSERT_EQ(g_systemUi.PlayList.size(), 2u);
    Press(PadButtonBits::A);
    EXPECT_EQ(gallery->State(), ExtraModeState::Viewer);
    EXPECT_EQ(g_pMain->Mode, SystemMode::GalleryViewer);
    EXPECT_EQ(gallery->ViewerList(), (std::vector<int32_t>{3, 4, 0, 1}));
    EXPECT_EQ(gallery->ViewerPosition(), 2) << "the opened entry's first picture";
    // On to the last picture, then past it back to the list.
    Press(PadButtonBits::A);
    EXPECT_EQ(gallery->ViewerPosition(), 3);
    Press(PadButtonBits::A);
    Frames(2);
    EXPECT_EQ(g_pMain->Mode, SystemMode::GalleryCG);
    EXPECT_EQ(gallery->State(), ExtraModeState::List);
    // An entry off the list shows only its own pictures.
    PlayListClear();
    gallery->FocusThumbnail(2);
    Press(PadButtonBits::A);
    EXPECT_EQ(gallery->ViewerList(), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(gallery->ViewerPosition(), 0);
}

TEST_F(GalleryPageTest, TheSlideshowTurnsThePictureAtItsSpeed) {
    struct Case {
        int32_t speed, frames;  // 0: never within the frames tried
    };
    for (const Case c : {Case{32, 31}, Case{25, 101}, Case{0, 0}}) {
        SCOPED_TRACE(c.speed);
        g_settings[SettingId::SlideshowSpeed] = c.speed;
        CExtraMode* gallery = LiveExtraMode();
        ASSERT_TRUE(gallery);
        gallery->ReturnToCGList();
        Frames(2);
        gallery->FocusThumbnail(0);
        Press(PadButtonBits::A);
        ASSERT_EQ(gallery->State(), ExtraModeState::Viewer);
        int32_t frames = 0;
        while (gallery->ViewerPosition() == 0 && frames < 400) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames == 0 ? 400 : c.frames);
    }
}

TEST_F(GalleryPageTest, HidingTheInterfaceKeepsThePageAndItsCellsGoWithTheGallery) {
    CExtraMode* gallery = LiveExtraMode();
    ASSERT_TRUE(gallery);
    std::vector<CObjectHandle> cells;
    for (int32_t i = 0; i < gallery->Cells(); ++i) cells.emplace_back(gallery->Thumbnail(i));
    gallery->Hide();
    EXPECT_EQ(gallery->State(), ExtraModeState::UiHidden);
    EXPECT_EQ(g_pMain->Mode, SystemMode::GalleryViewer);
    Frames(12);
    for (const CObjectHandle& h : cells) EXPECT_TRUE(h) << "hidden, not gone";
    EXPECT_EQ(cells[0].Get()->state, 8);
    Press(PadButtonBits::A);
    EXPECT_EQ(gallery->State(), ExtraModeState::Opening);
    EXPECT_EQ(g_pMain->Mode, SystemMode::GalleryCG);
    gallery->Kill();
    Frames(1);
    for (const CObjectHandle& h : cells) EXPECT_FALSE(h);
}

TEST_F(GalleryPageTest, AListTopPastTheListsEndComesBackToItsLastPage) {
    Leave();
    g_userSettings.GalleryListTop[0] = 50;
    CallBody(S::OpenExtraMode, {1, 31});
    Frames(8);
    ASSERT_TRUE(LiveExtraMode());
    EXPECT_EQ(g_userSettings.GalleryListTop[0], 0);
    ASSERT_TRUE(LiveExtraMode()->Thumbnail(0));
    EXPECT_TRUE(LiveExtraMode()->Thumbnail(0)->HasEntry());
}

TEST_F(GalleryPageTest, ALockedPictureStaysShutAndCancelEmptiesTheListBeforeLeaving) {
    CExtraMode* gallery = LiveExtraMode();
    ASSERT_TRUE(gallery);
    gallery->FocusThumbnail(1);
    Press(PadButtonBits::A);
    EXPECT_EQ(gallery->State(), ExtraModeState::List) << "the night is not opened";
    gallery->FocusThumbnail(0);
    Press(PadButtonBits::C);
    ASSERT_EQ(g_systemUi.PlayList.size(), 1u);
    Press(PadButtonBits::B);
    EXPECT_TRUE(g_systemUi.PlayList.empty());
    EXPECT_TRUE(LiveExtraMode()) << "the first cancel only empties the list";
    Press(PadButtonBits::B);
    EXPECT_EQ(g_pMain->MainScript->RegA(), -1);
    Frames(2);
    EXPECT_FALSE(g_systemUi.ExtraModeHandle);
    EXPECT_NE(g_pMain->Wait, WaitState::ExtraMode);
}

// The music list of five pieces on pages of the given grid.
class GalleryScrollTest : public GalleryCommandTest {
protected:
    void Open(int32_t columns, int32_t rows) {
        savedBgm_ = BGMTable;
        savedList_ = BGMListTable;
        BGMTable.assign(5, BGMDef{});
        BGMListTable.clear();
        for (int32_t i = 0; i < 5; ++i) BGMListTable.push_back(ListEntryDef{i});
        g_gameDef.GalleryGrids[1] = {columns, rows, 0, 0, 20, 20};
        g_userSettings.GalleryListTop = {};
        g_inputState = InputState{};
        CallBody(S::OpenExtraMode, {2, 31});
        Frames(8);
        ASSERT_TRUE(LiveExtraMode());
        LiveExtraMode()->FocusThumbnail(0);
    }
    void TearDown() override {
        if (!savedBgm_.empty()) BGMTable = savedBgm_;
        if (!savedList_.empty()) BGMListTable = savedList_;
        g_inputState = InputState{};
        GalleryCommandTest::TearDown();
    }
    // The focused cell and the list's top after a press of the pad.
    std::pair<int32_t, int32_t> Press(uint32_t pad) {
        g_inputState.pad0Repeat = pad;
        Frames(1);
        g_inputState.pad0Repeat = 0;
        return {LiveExtraMode()->FocusedCell(), g_userSettings.GalleryListTop[1]};
    }

    std::vector<BGMDef> savedBgm_;
    std::vector<ListEntryDef> savedList_;
};

using Place = std::pair<int32_t, int32_t>;

TEST_F(GalleryScrollTest, DownAndUpScrollAtThePagesEdgesAndWrapRound) {
    Open(1, 2);
    const uint32_t down = PadButtonBits::Down, up = PadButtonBits::Up;
    EXPECT_EQ(Press(down), Place(1, 0));
    EXPECT_EQ(Press(down), Place(1, 1)) << "the page's last row scrolls";
    EXPECT_EQ(Press(down), Place(1, 2));
    EXPECT_EQ(Press(down), Place(1, 3));
    EXPECT_EQ(Press(down), Place(0, 0)) << "past the list's end: its first page, its top row";
    EXPECT_EQ(Press(up), Place(1, 3)) << "above the first: the last page, its bottom row";
    EXPECT_EQ(Press(up), Place(0, 3));
    EXPECT_EQ(Press(up), Place(0, 2)) << "the page's first row scrolls, the focus stays";
}

TEST_F(GalleryScrollTest, ScrollingOntoAShortLastRowFocusesTheLastEntry) {
    Open(2, 2);
    LiveExtraMode()->FocusThumbnail(3);
    EXPECT_EQ(Press(PadButtonBits::Down), Place(2, 1)) << "entry 4, the list's last";
}

}  // namespace
