// The gallery's parts on their own: the play list with its badges and its
// cursor, the music's steps through the list, the character viewer's tree
// and arrows, and the picture cells' cycle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/definition_tables.h"
#include "platform/folders.h"
#include "core/user_vectors.h"
#include "script/game_state.h"
#include "sysui/gallery/cg_thumbnail.h"
#include "sysui/gallery/chara_tree.h"
#include "sysui/gallery/gallery_layout.h"
#include "sysui/gallery/gallery_music.h"
#include "sysui/gallery/play_list.h"
#include "sysui/gallery/play_list_badge.h"
#include "sysui/gallery/replay_thumbnail.h"
#include "widget_world.h"

namespace {

class GalleryTest : public WidgetWorld {
protected:
    void SetUp() override {
        WidgetWorld::SetUp();
        saved_ = {CGTable, CGPageTable, SceneTable, BGMTable, BGMListTable, SceneListTable};
        savedVectors_ = g_userVectors;
        ClearGameState(g_gameState, 100, 80);
    }
    void TearDown() override {
        PlayListClear();
        CGTable = saved_.cg;
        CGPageTable = saved_.pages;
        SceneTable = saved_.scenes;
        BGMTable = saved_.bgm;
        BGMListTable = saved_.bgmList;
        SceneListTable = saved_.sceneList;
        g_userVectors = savedVectors_;
        WidgetWorld::TearDown();
    }

    static std::vector<int32_t> ListIndices() {
        std::vector<int32_t> out;
        for (size_t i = 0; i < g_systemUi.PlayList.size(); ++i) out.push_back(PlayListIndexAt(static_cast<int32_t>(i)));
        return out;
    }
    static std::vector<int32_t> ListNumbers() {
        std::vector<int32_t> out;
        for (CObjectHandle& h : g_systemUi.PlayList) out.push_back(static_cast<CPlayList*>(h.Get())->ListNumber());
        return out;
    }
    static void Mark(std::initializer_list<int32_t> indices) {
        for (int32_t i : indices) PlayListToggle(i, 0, 0);
        g_pObjectManager->CommitNew();
    }

    // A music table of n pieces, the gallery's list of them in that order,
    // the pieces heard as given.
    static void Music(size_t n, const std::vector<int32_t>& list, const std::vector<int32_t>& heard) {
        BGMTable.assign(n, BGMDef{});
        BGMListTable.clear();
        for (int32_t v : list) BGMListTable.push_back(ListEntryDef{v});
        g_userVectors.BGMHeard = heard;
    }

    struct Saved {
        std::vector<CGDef> cg;
        std::vector<CGListDef> pages;
        std::vector<CGListDef> scenes;
        std::vector<BGMDef> bgm;
        std::vector<ListEntryDef> bgmList;
        std::vector<ListEntryDef> sceneList;
    } saved_;
    UserVectors savedVectors_;
};

TEST_F(GalleryTest, MarksAreNumberedInOrderAndCloseUpWhenOneGoes) {
    Mark({5, 2, 9});
    EXPECT_EQ(ListIndices(), (std::vector<int32_t>{5, 2, 9}));
    EXPECT_EQ(ListNumbers(), (std::vector<int32_t>{1, 2, 3}));
    Mark({2});
    EXPECT_EQ(ListIndices(), (std::vector<int32_t>{5, 9}));
    EXPECT_EQ(ListNumbers(), (std::vector<int32_t>{1, 2}));
    Mark({4});
    EXPECT_EQ(ListNumbers(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(g_systemUi.PlayListCount, 3);
    EXPECT_TRUE(PlayListContains(4));
    EXPECT_FALSE(PlayListContains(2));
    // The removed badge fades out and goes; the others stay.
    Frames(20);
    EXPECT_EQ(ListIndices(), (std::vector<int32_t>{5, 9, 4}));
}

TEST_F(GalleryTest, UnmarkingMovesTheCursorOffTheEntryItLeaves) {
    struct Case {
        int32_t cursor, unmarked, after;
    };
    // Entries 5, 2, 9 at positions 0, 1, 2; -1 is the end.
    const Case cases[] = {
        {1, 2, 0},    // the cursor's entry: one back
        {0, 5, 1},    // the first at the cursor: to the last (9, now at 1)
        {2, 5, 1},    // an entry before the cursor: the cursor stays on 9
        {0, 9, 0},    // after the cursor: nothing moves
        {-1, 2, -1},  // at the end it stays there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << ", unmarked " << c.unmarked);
        PlayListClear();
        Mark({5, 2, 9});
        g_systemUi.PlayListCursor = c.cursor;
        Mark({c.unmarked});
        EXPECT_EQ(g_systemUi.PlayListCursor, c.after);
    }
    PlayListClear();
    Mark({7});
    g_systemUi.PlayListCursor = 0;
    Mark({7});
    EXPECT_EQ(g_systemUi.PlayListCursor, -1) << "an emptied list has its cursor at the end";
}

TEST_F(GalleryTest, TheQueueGivesItsEntriesInTurnThenEnds) {
    EXPECT_EQ(PlayListNext(), -1) << "an empty list";
    Mark({3, 1, 8});
    EXPECT_EQ(PlayListNext(), -1) << "the cursor at the end: no queue under way";
    g_systemUi.PlayListCursor = 0;
    EXPECT_EQ(PlayListNext(), 1);
    EXPECT_EQ(PlayListNext(), 8);
    EXPECT_EQ(PlayListNext(), -1);
    EXPECT_EQ(g_systemUi.PlayListCursor, -1);
    EXPECT_EQ(PlayListNext(), -1);
    PlayListClear();
    EXPECT_TRUE(g_systemUi.PlayList.empty());
    EXPECT_EQ(g_systemUi.PlayListCount, 0);
}

TEST_F(GalleryTest, ABadgeCentresItsDigits) {
    for (size_t d = 0; d < 10; ++d) g_gameDef.PlayListDigitRows[d] = d % 2 == 0 ? kNormalRow : kKnobRow;
    g_gameDef.PlayListDigitRows[7] = -1;  // a digit the sheet lacks
    CPlayList one(0, 0, 0, 4), two(0, 0, 0, 12), gap(0, 0, 0, 70);
    EXPECT_EQ(one.DigitCount(), 1);
    EXPECT_EQ(one.CentringWidth(), 0);
    EXPECT_EQ(two.DigitCount(), 2);
    EXPECT_EQ(two.CentringWidth(), 8 + 2) << "the second digit's width and the gap";
    EXPECT_EQ(gap.DigitCount(), 2);
    EXPECT_EQ(gap.DigitPattern(0), -1);
    EXPECT_EQ(gap.CentringWidth(), 8 + 2);
}

TEST_F(GalleryTest, TheMusicListFindsAPieceByItsNumber) {
    Music(6, {4, 2, 4}, {});
    EXPECT_EQ(BGMListIndexOf(2), 1);
    EXPECT_EQ(BGMListIndexOf(4), 0);
    EXPECT_EQ(BGMListIndexOf(5), -1);
    EXPECT_EQ(BGMListIndexOf(-3), 0);
    Music(6, {}, {});
    EXPECT_EQ(BGMListIndexOf(2), -1);
}

// Next and previous without a play list: from the piece playing to the next
// heard one, each entry looked at once; a piece off the list (or none)
// starts at the list's first (last) entry; nothing to play, nothing played.
TEST_F(GalleryTest, NextAndPreviousStepToAHeardPieceAndStop) {
    struct Case {
        const char* what;
        std::vector<int32_t> list, heard;
        int32_t playing;
        bool forward;
        int32_t after;
    };
    const Case cases[] = {
        {"the next heard", {0, 1, 2, 3}, {1, 0, 1, 1}, 0, true, 2},
        {"round the end", {0, 1, 2, 3}, {1, 0, 1, 0}, 2, true, 0},
        {"backwards round the start", {0, 1, 2, 3}, {0, 1, 0, 1}, 1, false, 3},
        {"only the one playing is heard", {0, 1, 2}, {0, 1, 0}, 1, true, 1},
        {"nothing heard", {0, 1, 2}, {0, 0, 0}, 1, true, 1},
        {"off the list: from the first", {0, 1, 2}, {0, 1, 1}, 5, true, 1},
        {"off the list: from the last", {0, 1, 2}, {1, 1, 0}, 5, false, 1},
        {"none playing", {0, 1, 2}, {1, 0, 0}, -1, true, 0},
        {"an empty list", {}, {1, 1, 1}, 2, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Music(6, c.list, c.heard);
        g_gameState.BgmState.Number = c.playing;
        if (c.forward) {
            GalleryNextBGM();
        } else {
            GalleryPreviousBGM();
        }
        EXPECT_EQ(g_gameState.BgmState.Number, c.after);
    }
}

TEST_F(GalleryTest, WithAPlayListTheMusicFollowsItsCursorRoundAndRound) {
    Music(4, {0, 1, 2, 3}, {1, 1, 1, 1});
    Mark({3, 1});
    g_systemUi.PlayListCursor = 1;
    GalleryNextBGM();
    EXPECT_EQ(g_systemUi.PlayListCursor, 0);
    EXPECT_EQ(g_gameState.BgmState.Number, 3);
    GalleryPreviousBGM();
    EXPECT_EQ(g_systemUi.PlayListCursor, 1);
    EXPECT_EQ(g_gameState.BgmState.Number, 1);
    // Play in the music mode starts the list at the entry of the piece
    // playing, or at its first.
    main_.Mode = SystemMode::GalleryBGM;
    int32_t idle = 50;
    g_gameState.BgmState.Number = 1;
    GalleryPlayBGM(idle);
    EXPECT_EQ(g_systemUi.PlayListCursor, 1);
    EXPECT_EQ(idle, 0);
    g_gameState.BgmState.Number = 2;
    GalleryPlayBGM(idle);
    EXPECT_EQ(g_systemUi.PlayListCursor, 0);
    EXPECT_EQ(g_gameState.BgmState.Number, 3);
}

// Rows of ExtraListTable: levels 0 to 2 and the set's number, its label
// sprite and pictures (-2 ends them).
ExtraListDef Row(int32_t l0, int32_t l1, int32_t l2, int32_t set, const char* label, std::vector<int32_t> pictures) {
    ExtraListDef row;
    row.levels = {l0, l1, l2};
    row.value = set;
    row.title = label;
    row.items.fill(-2);
    for (size_t i = 0; i < pictures.size(); ++i) row.items[i] = pictures[i];
    return row;
}

TEST(CharaTreeTest, RowsBuildTheLevelsInTableOrder) {
    CCharaTree tree;
    tree.Build({Row(1, 1, 1, 1, "a", {10, 11}), Row(1, 1, 1, 1, "b", {12}), Row(1, 2, 1, 1, "a", {20}),
                Row(2, 1, 1, 1, "a", {30})});
    ASSERT_EQ(tree.Root().size(), 2u);
    ASSERT_EQ(tree.Root()[0].groups.size(), 2u);
    EXPECT_EQ(tree.Root()[0].groups[1].number, 2);
    const CharaPictureSet& first = tree.Root()[0].groups[0].groups[0].sets[0];
    EXPECT_EQ(first.pictures, (std::vector<int32_t>{10, 11, 12}));
    EXPECT_EQ(first.labelSprite, "a") << "the first row's label counts";
    EXPECT_EQ(tree.Picture(), 10);
    // A first row whose numbers are the "none" of the previous ones still
    // starts every level.
    CCharaTree odd;
    odd.Build({Row(-1, -1, -1, -1, "x", {5})});
    EXPECT_EQ(odd.Picture(), 5);
}

TEST(CharaTreeTest, TheArrowsChangeTheSelectionAndSkipGaps) {
    CCharaTree tree;
    tree.Build({Row(0, 0, 0, 0, "face", {1, -1, 2}), Row(0, 1, 0, 0, "face", {3, 4, 5}),
                Row(1, 0, 0, 0, "face", {6}), Row(1, 1, 0, 0, "face", {7, 8}), Row(1, 1, 0, 1, "other", {9}),
                Row(2, 0, 0, 0, "face", {-1, -1})});
    EXPECT_EQ(tree.Press(1, 2), CharaChange::Picture);  // the second costume
    EXPECT_EQ(tree.Picture(), 3);
    EXPECT_EQ(tree.Press(11, 2), CharaChange::Picture);
    EXPECT_EQ(tree.Press(11, 2), CharaChange::Picture);
    EXPECT_EQ(tree.Picture(), 5);
    // The next character keeps the costume (it has two) and, with the same
    // label sprite, the picture index held to its set's last picture.
    tree.Press(3, 2);
    EXPECT_EQ(tree.Index(0), 1);
    EXPECT_EQ(tree.Index(1), 1);
    EXPECT_EQ(tree.Picture(), 8);
    // Another label sprite: the first picture.
    tree.Press(9, 2);
    EXPECT_EQ(tree.LabelSprite(), "other");
    EXPECT_EQ(tree.Picture(), 9);
    tree.Press(8, 2);
    EXPECT_EQ(tree.Picture(), 7) << "back to the set of the same label, index 0";
    // A character with one costume: the costume index goes back to 0; its
    // set has only gaps, so the picture stays where it was found.
    tree.Press(3, 2);
    EXPECT_EQ(tree.Index(0), 2);
    EXPECT_EQ(tree.Index(1), 0);
    EXPECT_EQ(tree.Picture(), -1);
    EXPECT_EQ(tree.Press(11, 2), CharaChange::Picture);
    // The first character again, wrapping; gaps are skipped both ways.
    tree.Press(3, 2);
    tree.Press(0, 2);
    ASSERT_EQ(tree.Index(0), 0);
    ASSERT_EQ(tree.Index(1), 1);
    tree.Press(0, 2);
    EXPECT_EQ(tree.Picture(), 1);
    tree.Press(11, 2);
    EXPECT_EQ(tree.Picture(), 2) << "the gap after the first picture is passed";
    tree.Press(10, 2);
    EXPECT_EQ(tree.Picture(), 1);
    tree.Press(10, 2);
    EXPECT_EQ(tree.Picture(), 2) << "backwards round the start";
}

TEST(CharaTreeTest, PositionsAndBackgroundsCycleAndNothingToChooseChangesNothing) {
    CCharaTree tree;
    tree.Build({Row(0, 0, 0, 0, "", {1})});
    std::vector<int32_t> right, left;
    for (int i = 0; i < 3; ++i) {
        tree.Press(5, 1);
        right.push_back(static_cast<int32_t>(tree.Position()));
    }
    for (int i = 0; i < 3; ++i) {
        tree.Press(4, 1);
        left.push_back(static_cast<int32_t>(tree.Position()));
    }
    EXPECT_EQ(right, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(left, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(tree.Press(12, 3), CharaChange::Background);
    EXPECT_EQ(tree.Background(), 2);
    EXPECT_EQ(tree.Press(13, 3), CharaChange::Background);
    EXPECT_EQ(tree.Background(), 0);
    EXPECT_EQ(tree.Press(13, 0), CharaChange::None) << "no backgrounds";
    EXPECT_EQ(tree.Background(), 0);

    CCharaTree empty;
    empty.Build({});
    for (int32_t arrow : {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 99, -1}) {
        EXPECT_EQ(empty.Press(arrow, 0), CharaChange::None) << arrow;
    }
    EXPECT_EQ(empty.Picture(), -1);
    EXPECT_EQ(empty.LabelRow(0), -1);
    EXPECT_TRUE(empty.LabelSprite().empty());
}

TEST_F(GalleryTest, AGridWithoutColumnsOrRowsHasNoCells) {
    for (const auto& grid : {std::array<int32_t, 6>{0, 3, 10, 10, 5, 5}, std::array<int32_t, 6>{4, 0, 10, 10, 5, 5},
                             std::array<int32_t, 6>{-2, 3, 10, 10, 5, 5}}) {
        g_gameDef.GalleryGrids[0] = grid;
        const GalleryGrid g = GalleryGridOf(0);
        EXPECT_EQ(g.Cells(), 0);
        EXPECT_EQ(g.CellX(7), g.CellX(7));  // and no division by a zero column count
    }
    EXPECT_EQ(GalleryGridOf(4).Cells(), 0);
    EXPECT_EQ(GalleryListModeOf(SystemMode::GalleryChara), -1);
}

// A picture list of one entry with five variants, the first, third and
// fifth seen, on a page of the given size.
class CGCellTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        CGTable.assign(6, CGDef{});
        for (size_t i = 0; i < CGTable.size(); ++i) CGTable[i].imageName = "cg" + std::to_string(i) + ".png";
        CGListDef entry;
        entry.cgNumbers.fill(-1);
        for (int32_t i = 0; i < 5; ++i) entry.cgNumbers[static_cast<size_t>(i)] = i;
        CGPageTable.assign(1, entry);
        g_userVectors.CGSeen = {1, 0, 1, 0, 1, 0};
        g_userSettings.GalleryListTop = {};
    }
};

TEST_F(CGCellTest, TheSeenVariantsTakeTurnsEverySixtyFourFrames) {
    g_gameDef.GalleryGrids[0] = {1, 1, 0, 0, 10, 10};
    CCGThumbnail cell(0, 0, 0);
    EXPECT_TRUE(cell.HasEntry());
    EXPECT_TRUE(cell.IsUnlocked());
    EXPECT_EQ(cell.LoadedPictures(), 3) << "the variants not seen are left out";
    EXPECT_EQ(CCGThumbnail::ThumbnailName(2), "T_cg2.bmp");
    std::vector<int32_t> shown;
    for (int frame = 0; frame < 64 * 4; ++frame) {
        cell.Update();
        if (cell.PanTimer() == 0) shown.push_back(cell.ShownPicture());
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 0, 1}));
    EXPECT_EQ(cell.PanPhase(), 0);
}

TEST_F(CGCellTest, EveryCellOfALargePageChangesAndAnEmptyOneStaysPut) {
    // 10 x 10 cells: the timer of cell c starts at (100 - c) mod 64, so
    // even cells whose start is past 63 reach the change.
    g_gameDef.GalleryGrids[0] = {10, 10, 0, 0, 10, 10};
    for (int32_t c : {0, 36, 37, 99}) {
        SCOPED_TRACE(c);
        CCGThumbnail cell(c, 0, 0);
        EXPECT_EQ(cell.PanTimer(), (100 - c) % 64);
        EXPECT_LT(cell.PanTimer(), 64);
    }
    CCGThumbnail first(0, 0, 0);
    bool changed = false;
    for (int frame = 0; frame < 64 && !changed; ++frame) {
        first.Update();
        changed = first.ShownPicture() != 0;
    }
    EXPECT_TRUE(changed);
    // Nothing seen: the cell stands for its entry, locked, and its timer
    // runs without a picture to change to.
    g_userVectors.CGSeen.assign(6, 0);
    CCGThumbnail locked(0, 0, 0);
    EXPECT_TRUE(locked.HasEntry());
    EXPECT_FALSE(locked.IsUnlocked());
    for (int frame = 0; frame < 200; ++frame) locked.Update();
    EXPECT_EQ(locked.ShownPicture(), 0);
    // A cell past the end of the list has no entry and no hit.
    CCGThumbnail beyond(1, 0, 0);
    EXPECT_FALSE(beyond.HasEntry());
    EXPECT_FALSE(beyond.HitTest(1, 1));
}

TEST_F(CGCellTest, ASeenSceneShowsAllItsPicturesAndOneWithoutPicturesStaysLocked) {
    g_gameDef.GalleryGrids[2] = {2, 1, 0, 0, 10, 10};
    CGListDef scene;
    scene.cgNumbers.fill(-1);
    scene.cgNumbers[0] = 1;
    scene.cgNumbers[1] = 3;
    CGListDef none;
    none.cgNumbers.fill(-1);
    SceneTable = {scene, none};
    SceneListTable = {ListEntryDef{0}, ListEntryDef{1}};
    g_userVectors.SceneSeen = {1, 1};
    CReplayThumbnail withPictures(0, 0, 0), without(1, 0, 0);
    EXPECT_EQ(withPictures.LoadedPictures(), 2) << "pictures 1 and 3, seen or not";
    EXPECT_TRUE(withPictures.IsUnlocked());
    EXPECT_TRUE(without.HasEntry());
    EXPECT_FALSE(without.IsUnlocked());
    g_userVectors.SceneSeen = {0, 0};
    withPictures.Refresh();
    EXPECT_FALSE(withPictures.IsUnlocked());
}

// A copy smaller than its cell fills the cell rather than leaving it empty.
TEST_F(CGCellTest, ASmallCopyFillsItsCell) {
    const std::string previous = platform::GetCurrentFolder();
    ASSERT_TRUE(platform::SetCurrentFolder(folder_.EnginePath()));
    CMemorySurface copy;
    ASSERT_TRUE(copy.Create(20, 5, SurfaceKind::Texture));
    copy.Clear(kCyan);
    ASSERT_TRUE(copy.SaveBMP(folder_.EnginePath() + "\\T_cg0.bmp"));
    g_gameDef.GalleryGrids[0] = {1, 1, 0, 0, 10, 10};
    g_gameDef.GalleryCellRows = {kBarRow, -1, -1, -1, -1, -1};  // a 40 x 10 cell, no frame
    auto* cell = Added(new CCGThumbnail(0, 10, 20));
    ASSERT_EQ(cell->LoadedPictures(), 3);
    ASSERT_TRUE(cell->Picture(0));
    Frames(10);
    ASSERT_EQ(cell->state, 2);
    cell->Draw(*target_, 0, 0);
    for (const auto& [x, y] : {std::pair{11, 21}, std::pair{48, 28}, std::pair{30, 25}}) {
        EXPECT_EQ(At(x, y) & 0x00FFFFFF, kCyan & 0x00FFFFFF) << x << "," << y;
    }
    EXPECT_EQ(At(51, 25), kBack) << "nothing past the cell";
    platform::SetCurrentFolder(previous);
}

}  // namespace
