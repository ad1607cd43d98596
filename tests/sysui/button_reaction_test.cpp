/*
 * Runs one table of cases through CButton::Reacts. Each row supplies the two masks a button is
 * built with, the mode and wait in force at that moment, and the expected answer. A fresh button
 * is built for every row, so no state carries over and rows can be added or reordered freely.
 */
#include <gtest/gtest.h>

#include "sysui_world.h"

namespace {

// A button reacts only when the mode is one of its mode mask and the wait
// one of its wait mask, whatever the input path; the masks as the buttons of
// the player's system carry them.
TEST(ButtonReactionTest, AButtonReactsOnlyInAModeAndAWaitOfItsMasks) {
    struct Row {
        const char* name;
        SystemModeMask modes;
        WaitStateMask waits;
        SystemMode mode;
        WaitState wait;
        bool reacts;
    };
    // A single mode converts to a mask of just that mode, so the same click wait that reacts in
    // Play fails in Auto.
    const SystemModeMask kControl = SystemMode::Play;
    // Bits 0, 6 and 12 to 16 are set. The two gallery rows share the wait ExtraMode, so the mode
    // alone decides: GalleryChara must fall inside this set and GalleryViewer outside it.
    const SystemModeMask kScrollBar = SystemModeMask::FromBits(0x1F041);
    const WaitStateMask kControlWaits = kPlayerWaits;
    // Most false rows miss on one side only. In the last one the mode matches, so the refusal
    // comes from the wait: WaitState::None is not matched even by kEveryWait.
    const Row rows[] = {
        {"the control bar at a click wait", kControl, kControlWaits, SystemMode::Play, WaitState::Click, true},
        {"the control bar at a choice", kControl, kControlWaits, SystemMode::Play, WaitState::SelectObject, true},
        {"the control bar while the script runs", kControl, kControlWaits, SystemMode::Play, WaitState::Run, false},
        {"the control bar in auto mode", kControl, kControlWaits, SystemMode::Auto, WaitState::Click, false},
        {"the auto bar in auto mode, any wait", SystemMode::Auto, kEveryWait, SystemMode::Auto, WaitState::Voice, true},
        {"the auto bar in the play", SystemMode::Auto, kEveryWait, SystemMode::Play, WaitState::Click, false},
        {"the quick bar in the play", kPlayOrAutoModes, kEveryWait, SystemMode::Play, WaitState::Run, true},
        {"the quick bar in auto mode", kPlayOrAutoModes, kEveryWait, SystemMode::Auto, WaitState::Run, true},
        {"the quick bar in skip mode", kPlayOrAutoModes, kEveryWait, SystemMode::Skip, WaitState::Run, false},
        {"a menu's bar while the script waits for it", SystemMode::MenuOpen, kPlayerOrMenuWaits, SystemMode::MenuOpen,
         WaitState::SystemMenu, true},
        {"a menu's bar while the menu opens", SystemMode::MenuOpen, kPlayerOrMenuWaits, SystemMode::MenuOpening,
         WaitState::Click, false},
        {"the scroll bar in the gallery's character list", kScrollBar, kPlayerMenuOrGalleryWaits,
         SystemMode::GalleryChara, WaitState::ExtraMode, true},
        {"the scroll bar in the gallery's viewer", kScrollBar, kPlayerMenuOrGalleryWaits, SystemMode::GalleryViewer,
         WaitState::ExtraMode, false},
        {"a gallery tab outside the gallery's wait", kGalleryListModes, kGalleryWaits, SystemMode::GalleryCG,
         WaitState::Click, false},
        {"a confirmation button, never by this rule", SystemModeMask{}, WaitStateMask{}, SystemMode::Confirming,
         WaitState::Idle, false},
        {"a wait mask of every bit", SystemMode::Skip, kEveryWait, SystemMode::Skip, WaitState::None, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The kind stays ControlBar even for rows named after other bars, so the expected result
        // has to follow from the masks alone.
        const CButton button(ButtonKind::ControlBar, row.modes, row.waits);
        EXPECT_EQ(button.Reacts(row.mode, row.wait), row.reacts);
        // Both masks must come back bit for bit, which would also catch the constructor mixing up
        // the two.
        EXPECT_EQ(button.GetModeMask(), row.modes.Bits());
        EXPECT_EQ(button.GetWaitMask(), row.waits.Bits());
    }
}

}  // namespace
