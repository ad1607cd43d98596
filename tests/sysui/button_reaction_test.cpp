#include <gtest/gtest.h>

#include "sysui_world.h"

namespace {

class ButtonReactionTest : public SysuiWorld {};

// A button reacts only in a mode of its mode mask and a wait of its wait
// mask, whatever the input path; the masks as the buttons of the player's
// system carry them.
TEST_F(ButtonReactionTest, AButtonReactsOnlyInItsModesAndWaits) {
    const CButton& control = AddButton(SystemButtonId::HideWindows, ButtonKind::ControlBar, SystemMode::Play,
                                       kPlayerWaits);
    const CButton& autoBar = AddButton(SystemButtonId::StopAuto, ButtonKind::AutoBarButton, SystemMode::Auto);
    const CButton& quick = AddButton(46, ButtonKind::QuickRadio, kPlayOrAutoModes);
    const CButton& menu = AddButton(SystemButtonId::CloseMenu, ButtonKind::SystemBar, SystemMode::MenuOpen,
                                    kPlayerOrMenuWaits);
    const CButton& tab = AddButton(SystemButtonId::GalleryChara, ButtonKind::GalleryTab, kGalleryListModes,
                                   kGalleryWaits);
    const CButton& confirm = AddButton(SystemButtonId::ConfirmYes, ButtonKind::ConfirmButton, SystemModeMask{},
                                       WaitStateMask{});
    struct Row {
        const char* name;
        const CButton& button;
        SystemMode mode;
        WaitState wait;
        bool reacts;
    };
    const Row rows[] = {
        {"the control bar at a click wait", control, SystemMode::Play, WaitState::Click, true},
        {"the control bar at a choice", control, SystemMode::Play, WaitState::SelectObject, true},
        {"the control bar while the script runs", control, SystemMode::Play, WaitState::Run, false},
        {"the control bar in auto mode", control, SystemMode::Auto, WaitState::Click, false},
        {"the auto bar in auto mode, any wait", autoBar, SystemMode::Auto, WaitState::Voice, true},
        {"the auto bar in the play", autoBar, SystemMode::Play, WaitState::Click, false},
        {"the quick bar in the play", quick, SystemMode::Play, WaitState::Run, true},
        {"the quick bar in auto mode", quick, SystemMode::Auto, WaitState::Run, true},
        {"the quick bar in skip mode", quick, SystemMode::Skip, WaitState::Run, false},
        {"a menu's bar while the script waits for it", menu, SystemMode::MenuOpen, WaitState::SystemMenu, true},
        {"a menu's bar while the menu opens", menu, SystemMode::MenuOpening, WaitState::Click, false},
        {"a gallery tab in the character list", tab, SystemMode::GalleryChara, WaitState::ExtraMode, true},
        {"a gallery tab in the viewer", tab, SystemMode::GalleryViewer, WaitState::ExtraMode, false},
        {"a gallery tab outside the gallery's wait", tab, SystemMode::GalleryCG, WaitState::Click, false},
        {"a confirmation button, never by this rule", confirm, SystemMode::Confirming, WaitState::Idle, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.button.Reacts(row.mode, row.wait), row.reacts);
    }
}

}  // namespace
