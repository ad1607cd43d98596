// The searches of the focus over the live buttons, alone: the nearest
// button in a direction, the first of a list and its edges, and what a
// button shows and remembers when it takes the focus, by its kind.
#include <gtest/gtest.h>

#include <vector>

#include "core/system_button_table.h"
#include "sysui/input/focus_rules.h"
#include "sysui/input/focus_search.h"
#include "sysui/overlays/help_chip.h"

namespace {

using D = FocusDirection;

FocusCandidate At(int32_t id, int32_t x, int32_t y, int32_t kind = 1, int32_t height = 10) {
    return FocusCandidate{id, x, y, kind, y, y + height};
}

// A grid of three rows:
//
//   y 0:    1 (0)          2 (40)          3 (80)
//   y 20:        4 (20)            5 (60)
//   y 50:   6 (0)                          7 (80)
//
// and a lone 8 at (200, 20) on the middle row, far to the right.
const std::vector<FocusCandidate> kGrid = {At(1, 0, 0),   At(2, 40, 0),  At(3, 80, 0),  At(4, 20, 20),
                                           At(5, 60, 20), At(6, 0, 50),  At(7, 80, 50), At(8, 200, 20)};

TEST(FocusSearch, TheNearestRowThenTheNearestAcrossWithTiesToTheRightOrBelow) {
    struct Row {
        const char* name;
        D direction;
        int32_t fromX, fromY;
        bool sameLine;
        int32_t expected;
    };
    const Row rows[] = {
        {"down from 1: the middle row, 4 nearest", D::Down, 0, 0, false, 4},
        {"down from 2: 4 and 5 as near, the one further right", D::Down, 40, 0, false, 5},
        {"up from 5: the top row, 2 and 3 as near, further right", D::Up, 60, 20, false, 3},
        {"up from 7: the middle row, 5 nearest across", D::Up, 80, 50, false, 5},
        {"down from 6: below the last row, round to the top row", D::Down, 0, 50, false, 1},
        {"up from 1: above the top, round to the bottom row", D::Up, 0, 0, false, 6},
        {"right from 4: the next column is 2's, off its row", D::Right, 20, 20, false, 2},
        {"left from 4: the column at 0, where 1 is nearer than 6", D::Left, 20, 20, false, 1},
        {"right from 3: the column at 200", D::Right, 80, 0, false, 8},
        {"right from 8: round to the leftmost column", D::Right, 200, 20, false, 1},
        {"right from the left of 1 and 6, as near to both: the one further down", D::Right, -10, 25, false, 6},
        {"same line: right from 1 keeps to its row, 2", D::Right, 0, 0, true, 2},
        {"same line: right from 3 rounds on its row to 1", D::Right, 80, 0, true, 1},
        {"same line: down from 2 finds nothing in its column, rounds to itself", D::Down, 40, 0, true, 2},
        {"same line: up from 7 finds 3 in its column", D::Up, 80, 50, true, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FindNearestButton(row.direction, kGrid, row.fromX, row.fromY, row.sameLine), row.expected);
    }
}

// With an edge flag the search stops at the edge instead of going round;
// without any candidate it finds nothing.
TEST(FocusSearch, AnEdgeFlagStopsTheSearchAtTheEdge) {
    bool edge = false;
    EXPECT_EQ(FindNearestButton(D::Down, kGrid, 0, 50, false, &edge), -1);
    EXPECT_TRUE(edge);
    edge = false;
    EXPECT_EQ(FindNearestButton(D::Down, kGrid, 0, 0, false, &edge), 4);
    EXPECT_FALSE(edge) << "left alone when a row lies beyond";
    edge = false;
    EXPECT_EQ(FindNearestButton(D::Right, kGrid, 80, 0, true, &edge), -1) << "the end of its own row";
    EXPECT_TRUE(edge);
    EXPECT_EQ(FindNearestButton(D::Up, {}, 0, 0, false), -1);
    // Coordinates far apart do not overflow, and distances from 999999 on
    // count as nothing found.
    const std::vector<FocusCandidate> far = {At(1, 0, 0), At(2, 0, 999999), At(3, 0, -2000000000)};
    EXPECT_EQ(FindNearestButton(D::Down, far, 0, 0, false), 3) << "nothing near enough below: round to the top";
    EXPECT_EQ(FindNearestButton(D::Up, far, 0, 2000000000, false), 2) << "all too far: round to the largest y";
}

// The first list button is the lowest id; the edges are the outermost
// shown, then the one of that row nearest the focus.
TEST(FocusSearch, TheListsFirstAndEdgeButtons) {
    // Two columns of slots 40 high at x 0 and 100, y 0 to 160; a button of
    // another kind above them.
    std::vector<FocusCandidate> list;
    for (int32_t i = 0; i < 10; ++i) list.push_back(At(20 + i, (i % 2) * 100, (i / 2) * 40, 2, 40));
    list.push_back(At(5, 0, -50, 4));
    EXPECT_EQ(LowestListButton(list, 2), 20);
    EXPECT_EQ(LowestListButton(list, 6), 5);
    EXPECT_EQ(LowestListButton(list, 8), -1);

    struct Row {
        const char* name;
        bool bottom;
        ListLimits limits;
        std::optional<int32_t> focusX;
        int32_t expected;
    };
    const Row rows[] = {
        {"topmost, the first of its row", false, {}, std::nullopt, 20},
        {"bottommost, the first of its row", true, {}, std::nullopt, 28},
        {"topmost nearest the focus's x", false, {}, 100, 21},
        {"bottommost nearest the focus's x", true, {}, 90, 29},
        {"topmost shown below a list top at 50", false, {50, 999999}, std::nullopt, 22},
        {"a slot cut by the top counts: its bottom is below it", false, {79, 999999}, std::nullopt, 22},
        {"bottommost shown above a bottom at 120, where 26 starts", true, {-999999, 120}, std::nullopt, 24},
        {"nothing shown", false, {300, 400}, std::nullopt, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EdgeListButton(list, row.bottom, 2, row.limits, row.focusX), row.expected);
    }
}

// Each kind's balloon, its placement, its memory; the scroll track speaks
// not at all; a save slot shows its save's detail on the side away from the
// screen's edge; a text colour's button keeps quiet about a name not yet
// revealed.
TEST(FocusRules, WhatAButtonShowsAndRemembersByItsKind) {
    using K = ButtonKind;
    using P = HelpChipPlacement;
    using B = FocusLook::Balloon;
    using M = FocusMemory;
    struct Row {
        const char* name;
        FocusLookInputs in;
        B balloon;
        int32_t placement;
        bool clamp;
        int32_t memory;
        bool tab, sound;
    };
    const auto in = [](int32_t id, int32_t kind, SystemMode mode = SystemMode::Play, int32_t y = 0,
                       bool revealed = true) {
        return FocusLookInputs{id, kind, y, mode, 600, 10, revealed};
    };
    const Row rows[] = {
        {"scroll track", in(0, K::ScrollBar), B::None, P::LeftOf, true, M::None, false, false},
        {"scroll arrow", in(1, K::ScrollBar), B::HelpChip, P::LeftOf, true, M::None, false, true},
        {"control bar", in(4, K::ControlBar), B::HelpChip, P::Above, true, M::ControlBar, false, true},
        {"save bar", in(14, K::SaveBar), B::HelpChip, P::LeftOf, true, M::SaveList, false, true},
        {"system bar", in(38, K::SystemBar), B::HelpChip, P::Above, true, M::SystemBar, false, true},
        {"auto bar slider", in(42, K::AutoBarSlider), B::HelpChip, P::Above, true, M::AutoBar, false, true},
        {"skip bar", in(44, K::SkipBarButton), B::HelpChip, P::Above, true, M::SkipBar, false, true},
        {"quick config, unclamped", in(50, K::QuickToggle), B::HelpChip, P::BelowLeft, false, M::QuickConfig, false,
         true},
        {"tab", in(57, K::TabBar), B::HelpChip, P::Below, true, M::SystemBar, true, true},
        {"sound bar", in(71, K::SoundBar), B::HelpChip, P::Above, true, M::Gallery, false, true},
        {"save slot in the play", in(16, K::SaveSlot), B::SaveInfo, P::LeftOf, true, M::SaveList, false, true},
        {"save slot in auto: by number above the menus' modes", in(16, K::SaveSlot, SystemMode::Auto), B::SaveInfo,
         P::BelowRight, true, M::SaveList, false, true},
        {"upper slot of the list", in(19, K::SaveSlot, SystemMode::MenuOpen), B::SaveInfo, P::BelowRight, true,
         M::SaveList, false, true},
        {"lower slot of the list", in(20, K::SaveSlot, SystemMode::MenuOpen), B::SaveInfo, P::AboveRight, true,
         M::SaveList, false, true},
        {"config item in the upper half", in(100, K::ConfigToggle, SystemMode::MenuOpen, 299), B::HelpChip, P::Below,
         true, M::ConfigList, false, true},
        {"config item in the lower half", in(100, K::ConfigToggle, SystemMode::MenuOpen, 300), B::HelpChip, P::Above,
         true, M::ConfigList, false, true},
        {"an unrevealed name below 261 still speaks", in(260, K::ConfigSlider, SystemMode::MenuOpen, 0, false),
         B::HelpChip, P::Below, true, M::ConfigList, false, true},
        {"a text colour of an unrevealed name", in(262, K::ConfigSlider, SystemMode::MenuOpen, 0, false), B::None,
         P::Below, true, M::ConfigList, false, true},
        {"gallery tab", in(81, K::GalleryTab), B::HelpChip, P::Below, true, M::Gallery, false, true},
        {"slideshow", in(77, K::SlideshowButton), B::HelpChip, P::Above, true, M::Slideshow, false, true},
        {"backlog record", in(300, K::BacklogJump), B::None, 0, true, M::None, false, true},
        {"confirmation", in(85, K::ConfirmButton), B::None, 0, true, M::None, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FocusLook look = FocusLookFor(row.in);
        EXPECT_EQ(look.balloon, row.balloon);
        if (row.balloon != B::None) {
            EXPECT_EQ(look.placement, row.placement);
            EXPECT_EQ(look.clamp, row.clamp);
        }
        EXPECT_EQ(look.memory, row.memory);
        EXPECT_EQ(look.tab, row.tab);
        EXPECT_EQ(look.sound, row.sound);
    }
}

}  // namespace
