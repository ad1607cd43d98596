// The confirmation window: which setting asks each question, the question
// skipped when the player switched it off, the keys and the pointer on its
// three buttons, the remembered answer, and the answer it leaves.
#include <gtest/gtest.h>

#include "confirm_world.h"
#include "core/input_bits.h"
#include "sysui/dialogs/check_window.h"

namespace {

using P = PadButtonBits;
using Id = SystemButtonId;
constexpr uint8_t kPress = MouseButtonState::Pressed;
constexpr int kFade = 8;

class CheckWindowTest : public ConfirmWorld {
protected:
    CCheckWindow* Window() { return static_cast<CCheckWindow*>(g_systemUi.CheckWindowHandle.Get()); }

    // Asks and lets the window fade in.
    CCheckWindow* Ask(ConfirmKind kind, ConfirmAction action) {
        EXPECT_TRUE(AskConfirmation(kind, action));
        g_pObjectManager->CommitNew();
        for (int i = 0; i < kFade; ++i) Frame();
        TakeSounds();
        CCheckWindow* window = Window();
        EXPECT_TRUE(window && window->state == 2);
        return window;
    }
    void PointAt(int32_t buttonX) {
        g_inputState.mouseActive = 1;
        g_inputState.mouseX = kWindowX + buttonX + 3;
        g_inputState.mouseY = kWindowY + 4;
    }
};

TEST_F(CheckWindowTest, EachQuestionIsAskedByItsOwnSettingTheSavesAndLoadsByWhereTheyAreAsked) {
    struct Row {
        ConfirmKind kind;
        int32_t inMenu, inPlay;
    };
    const Row rows[] = {
        {ConfirmKind::Save, 95, 97},          {ConfirmKind::Load, 96, 98},
        {ConfirmKind::Move, 99, 99},          {ConfirmKind::Delete, 100, 100},
        {ConfirmKind::RestoreDefaults, 101, 101}, {ConfirmKind::BackStep, 102, 102},
        {ConfirmKind::NextChoice, 103, 103},  {ConfirmKind::BacklogJump, 104, 104},
        {ConfirmKind::ReturnToTitle, 105, 105}, {ConfirmKind::Exit, 106, 106},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        EXPECT_EQ(CCheckWindow::AskAgainSetting(row.kind, SystemMode::MenuOpen), row.inMenu);
        EXPECT_EQ(CCheckWindow::AskAgainSetting(row.kind, SystemMode::Play), row.inPlay);
        EXPECT_EQ(CCheckWindow::AskAgainSetting(row.kind, SystemMode::Auto), row.inPlay);
    }
    EXPECT_EQ(CCheckWindow::AskAgainSetting(static_cast<ConfirmKind>(10), SystemMode::Play), -1);

    // The check box edits the setting of the question asked: the save bar's
    // save asks by 97 in the play, the save list's by 95.
    main_.Mode = SystemMode::Play;
    Ask(ConfirmKind::Save, ConfirmAction::SaveInPlay);
    EXPECT_EQ(SystemButtonTable[Id::ConfirmAskAgain].setting, (SettingRef{SettingRef::Target::Setting, 97}));
    Window()->Close();
    main_.Mode = SystemMode::MenuOpen;
    Ask(ConfirmKind::Save, ConfirmAction::SaveMenu);
    EXPECT_EQ(SystemButtonTable[Id::ConfirmAskAgain].setting, (SettingRef{SettingRef::Target::Setting, 95}));
}

// A question switched off shows nothing and answers yes at once; the same
// question elsewhere still asks when its own setting is on.
TEST_F(CheckWindowTest, AQuestionSwitchedOffIsAnsweredYesWithoutAWindow) {
    g_settings[97] = 0;
    main_.Mode = SystemMode::Play;
    EXPECT_FALSE(AskConfirmation(ConfirmKind::Save, ConfirmAction::SaveInPlay));
    EXPECT_FALSE(g_systemUi.CheckWindowHandle);
    EXPECT_EQ(g_systemUi.ConfirmedFlag, 1);
    EXPECT_EQ(g_systemUi.ConfirmAction, ConfirmAction::SaveInPlay);
    EXPECT_EQ(main_.Mode, SystemMode::Confirming);
    g_pObjectManager->CommitNew();
    g_pObjectManager->DeleteKilled();
    EXPECT_EQ(SystemButtonRegistry[Id::ConfirmYes].Get(), nullptr) << "no buttons were made";

    main_.Mode = SystemMode::MenuOpen;
    EXPECT_TRUE(AskConfirmation(ConfirmKind::Save, ConfirmAction::SaveMenu));
    EXPECT_EQ(g_systemUi.ConfirmedFlag, 0);
    EXPECT_TRUE(g_systemUi.CheckWindowHandle);
}

// With the keys: the first focus is on no; left and right swap yes and no
// without changing the remembered answer; up and down go to the check box
// and back to the remembered answer; decide on the check box flips the
// question's setting and keeps the window; decide on an answer closes it.
TEST_F(CheckWindowTest, TheKeysMoveBetweenTheAnswersAndTheCheckBox) {
    CCheckWindow* w = Ask(ConfirmKind::BackStep, ConfirmAction::PreviousChoice);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->FocusedId(), Id::ConfirmNo);
    EXPECT_EQ(w->RememberedChoice(), Id::ConfirmYes);

    struct Step {
        uint32_t pad;
        int32_t focus;
        uint32_t sounds;
    };
    const Step steps[] = {
        {P::Right, Id::ConfirmYes, Sound(0)},
        {P::Left, Id::ConfirmNo, Sound(0)},
        {P::Up, Id::ConfirmAskAgain, Sound(0)},
        {P::Left, Id::ConfirmAskAgain, 0},               // on the check box, left and right stay
        {P::Down, Id::ConfirmYes, Sound(0)},             // back to the remembered answer
        {P::D, Id::ConfirmAskAgain, Sound(0)},           // pad D moves like up and down
        {P::A, Id::ConfirmAskAgain, Sound(1)},           // flips the setting
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.pad);
        Frame(s.pad);
        EXPECT_EQ(w->FocusedId(), s.focus);
        EXPECT_EQ(TakeSounds(), s.sounds);
    }
    EXPECT_EQ(g_settings[102], 0) << "the back step is not asked again";
    EXPECT_TRUE(Window()) << "the window stays";
    Frame(P::A);
    EXPECT_EQ(g_settings[102], 1) << "and flipped back";

    Frame(P::Up);
    EXPECT_EQ(w->FocusedId(), Id::ConfirmYes);
    TakeSounds();
    Frame(P::A);
    EXPECT_EQ(TakeSounds(), Sound(1));
    EXPECT_EQ(g_systemUi.ConfirmedFlag, 1);
    EXPECT_FALSE(g_systemUi.CheckWindowHandle) << "the handle goes at the answer";
    const CObjectHandle fading(w);
    EXPECT_EQ(w->state, 6);
    Frame(P::Right);
    EXPECT_EQ(w->FocusedId(), -1) << "no more input while it fades out";
    for (int i = 0; i < kFade + 1 && fading; ++i) Frame();
    g_pObjectManager->DeleteKilled();
    EXPECT_FALSE(fading);
    EXPECT_EQ(SystemButtonRegistry[Id::ConfirmNo].Get(), nullptr);
}

// The right button (or pad B) answers no from anywhere, with the cancel
// sound; the left button answers only on a focused button.
TEST_F(CheckWindowTest, CancelAnswersNoAndAClickOutsideTheButtonsIsNoAnswer) {
    g_inputState.mouseActive = 1;
    CCheckWindow* w = Ask(ConfirmKind::Exit, ConfirmAction::Exit);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->FocusedId(), -1) << "the mouse in use: no first focus";
    g_inputState.mouseX = 90;
    g_inputState.mouseY = 70;
    Frame(0, kPress);
    EXPECT_TRUE(Window());
    Frame(0, 0, kPress);
    EXPECT_EQ(TakeSounds(), Sound(2));
    EXPECT_FALSE(Window());
    EXPECT_EQ(g_systemUi.ConfirmedFlag, 0);

    g_inputState.mouseActive = 0;
    Ask(ConfirmKind::Exit, ConfirmAction::Exit);
    Frame(P::B);
    EXPECT_FALSE(Window());
    EXPECT_EQ(g_systemUi.ConfirmedFlag, 0);
}

// The pointer focuses the button under it, once, with the cursor sound; an
// answer it points at becomes the remembered one, which the keys go back
// to; off the buttons the focus goes.
TEST_F(CheckWindowTest, ThePointerFocusesAndRemembersTheAnswerItPointsAt) {
    g_inputState.mouseActive = 1;
    CCheckWindow* w = Ask(ConfirmKind::Delete, ConfirmAction::Delete);
    ASSERT_TRUE(w);
    PointAt(kNoX);
    Frame();
    EXPECT_EQ(w->FocusedId(), Id::ConfirmNo);
    EXPECT_EQ(w->RememberedChoice(), Id::ConfirmNo);
    EXPECT_EQ(TakeSounds(), Sound(0));
    Frame();
    EXPECT_EQ(TakeSounds(), 0u) << "no sound while it stays";
    PointAt(kCheckX);
    Frame();
    EXPECT_EQ(w->FocusedId(), Id::ConfirmAskAgain);
    EXPECT_EQ(w->RememberedChoice(), Id::ConfirmNo) << "the check box is no answer";
    g_inputState.mouseX = 0;
    Frame();
    EXPECT_EQ(w->FocusedId(), -1);
    Frame(P::Down);
    EXPECT_EQ(w->FocusedId(), Id::ConfirmNo);
    PointAt(kNoX);
    Frame(0, kPress);
    EXPECT_EQ(g_systemUi.ConfirmedFlag, 0);
    EXPECT_FALSE(Window());
}

// A button without a picture is not made, and the keys pass it by.
TEST_F(CheckWindowTest, AButtonWithoutRowsIsNotMadeAndTheKeysSkipIt) {
    Row(Id::ConfirmAskAgain, ButtonKind::ConfirmButton, -1, -1, -1);
    CCheckWindow* w = Ask(ConfirmKind::Load, ConfirmAction::LoadInPlay);
    ASSERT_TRUE(w);
    EXPECT_EQ(SystemButtonRegistry[Id::ConfirmAskAgain].Get(), nullptr);
    Frame(P::Up);
    EXPECT_EQ(w->FocusedId(), Id::ConfirmNo);
    EXPECT_EQ(TakeSounds(), 0u);
    Frame(P::Left);
    EXPECT_EQ(w->FocusedId(), Id::ConfirmYes);
}

// The window fades in over the menu fade, drawn at its place with its
// buttons over it once it is whole.
TEST_F(CheckWindowTest, TheWindowFadesInAtItsPlace) {
    ASSERT_TRUE(AskConfirmation(ConfirmKind::Move, ConfirmAction::Move));
    g_pObjectManager->CommitNew();
    CCheckWindow* w = Window();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->state, 3);
    EXPECT_EQ(w->alpha, 0);
    Frame();
    EXPECT_GT(w->alpha, 0);
    EXPECT_LT(w->alpha, 256);
    for (int i = 0; i < kFade; ++i) Frame();
    EXPECT_EQ(w->alpha, 256);
    w->Draw(*target_, 0, 0);
    ASSERT_TRUE(FindSystemButton(Id::ConfirmYes));
    FindSystemButton(Id::ConfirmYes)->Draw(*target_, 0, 0);
    EXPECT_EQ(At(kWindowX + 30, kWindowY + 9), kGrey) << "the kind's picture";
    EXPECT_EQ(At(kWindowX + kYesX + 2, kWindowY + 2), kRed) << "yes";
    EXPECT_EQ(At(kWindowX - 1, kWindowY), kBack);
}

}  // namespace
