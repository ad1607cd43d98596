/*
 * Puts a yes or no question to the player and leaves the answer in g_systemUi.ConfirmedFlag.
 * AskConfirmation replaces any open window and builds a new one, which either confirms at once,
 * when the question's setting is off, or fades in with its buttons. The state then goes from 3,
 * fading in, to 2, taking input, to 6, fading out, after which the window kills itself. The action
 * to confirm is only recorded here, not carried out.
 */
#include "sysui/dialogs/check_window.h"

#include <algorithm>

#include "app/main.h"
#include "app/system_resources.h"
#include "audio/system_sounds.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"
#include "scene/object_manager.h"
#include "sysui/system_ui_state.h"
#include "sysui/widgets/button.h"
#include "sysui/widgets/button_setting.h"

namespace {

using Id = SystemButtonId;

// buttons_ uses the same order, so an index into one is an index into the other.
constexpr int32_t kButtonIds[3] = {Id::ConfirmYes, Id::ConfirmNo, Id::ConfirmAskAgain};
// Where CheckWindowLayout keeps the window's place after the kinds' rows.
constexpr size_t kLayoutX = 10, kLayoutY = 11;

// The system sounds of the window's answers.
constexpr int32_t kCursorSound = 0, kSelectSound = 1, kCancelSound = 2;
// The system voice of a question about a save: the kinds up to the delete.
constexpr int32_t kSaveQuestionVoice = 11;

int32_t* AskAgainValue(ConfirmKind kind, SystemMode mode) {
    const int32_t id = CCheckWindow::AskAgainSetting(kind, mode);
    return id >= 0 && id < SettingId::Count ? &g_settings[id] : nullptr;
}

}  // namespace

// Save and Load have separate settings for the menu and for play, at offsets 0 to 3. Other kinds
// have one each, at 2 plus their value: a kind of value 2 gets offset 4. Any mode but MenuOpen
// counts as play.
int32_t CCheckWindow::AskAgainSetting(ConfirmKind kind, SystemMode mode) {
    const auto k = static_cast<int32_t>(kind);
    const bool inMenu = mode == SystemMode::MenuOpen;
    switch (kind) {
        case ConfirmKind::Save: return SettingId::ConfirmAskAgain + (inMenu ? 0 : 2);
        case ConfirmKind::Load: return SettingId::ConfirmAskAgain + (inMenu ? 1 : 3);
        default: break;
    }
    if (k < 0 || k >= kConfirmKinds) return -1;
    return SettingId::ConfirmAskAgain + 2 + k;
}

// A higher setting gives a shorter fade: 0 gives 16 frames and 16 gives 8. At 31 the division
// yields 0, which the minimum raises to 1.
int32_t CCheckWindow::FadeFrames() { return std::max(1, (32 - g_settings[SettingId::MenuFadeSpeed]) * 8 / 16); }

CCheckWindow::CCheckWindow(ConfirmKind kind) : kind_(kind), remembered_(Id::ConfirmYes) {
    number = static_cast<int32_t>(kind);
    priority = kPriority;
    const auto& layout = g_gameDef.CheckWindowLayout;
    x = layout[kLayoutX];
    y = layout[kLayoutY];
    const auto k = static_cast<size_t>(std::clamp(number, 0, kConfirmKinds - 1));
    const int32_t row = layout[k];
    // Without a row or a sprite the cell is -1, and Draw then shows no window picture.
    cell = row >= 0 && g_systemSprite ? g_systemSprite->GetFramePattern(0, row) : -1;
    if (cell >= 0) {
        width = g_systemSprite->GetPatternWidth(cell);
        height = g_systemSprite->GetPatternHeight(cell);
    }

    const SystemMode mode = g_pMain ? g_pMain->Mode : SystemMode::Play;
    // The check box edits the setting of this question.
    if (static_cast<size_t>(Id::ConfirmAskAgain) < SystemButtonTable.size()) {
        // All questions share this one table entry, so each new window points it at its own
        // setting, and Update reads it back when the box is ticked.
        SystemButtonTable[Id::ConfirmAskAgain].setting = {SettingRef::Target::Setting, AskAgainSetting(kind, mode)};
    }
    const int32_t* ask = AskAgainValue(kind, mode);
    // A question without a setting is treated like one switched off: it counts as answered yes,
    // and the window is dead before it makes a button.
    if (!ask || *ask == 0) {
        g_systemUi.ConfirmedFlag = 1;
        Kill();
        return;
    }
    Ask();
}

void CCheckWindow::Ask() {
    if (kind_ == ConfirmKind::Save || kind_ == ConfirmKind::Load || kind_ == ConfirmKind::Move ||
        kind_ == ConfirmKind::Delete) {
        PlaySystemVoice(kSaveQuestionVoice, -1);
    }
    state = 3;
    uiCounter.InitDecelerate(FadeFrames(), 0, 256);
    alpha = uiCounter.GetValue();
    MakeButtons();
    // Without the mouse the focus starts on No, so a hasty press declines. With the mouse it
    // starts empty, and the first arrow press goes to remembered_, at first Yes.
    if (!g_inputState.mouseActive) Focus(Id::ConfirmNo);
}

void CCheckWindow::MakeButtons() {
    for (size_t i = 0; i < 3; ++i) {
        const auto id = static_cast<size_t>(kButtonIds[i]);
        if (id >= SystemButtonTable.size() || !g_pObjectManager) continue;
        const SystemButtonDef& def = SystemButtonTable[id];
        // A button with no picture is not made. Its handle stays empty, so Focus on it returns
        // false and the key press that aimed there passes without a sound.
        if (def.cellNormal < 0 && def.cellFocused < 0) continue;
        auto* button = new CButton(this, kButtonIds[i]);
        buttons_[i] = g_pObjectManager->AddChild(this, button);
    }
}

CObject* CCheckWindow::Button(int32_t id) const {
    for (size_t i = 0; i < 3; ++i) {
        if (kButtonIds[i] == id) return buttons_[i].Get();
    }
    return nullptr;
}

int32_t CCheckWindow::FocusedId() const {
    const CObject* focused = focus_.Get();
    return focused ? focused->number : -1;
}

// True only if the focus really moved, which is how callers keep the cursor sound from repeating
// while the pointer rests on a button.
bool CCheckWindow::Focus(int32_t id) {
    CObject* next = Button(id);
    if (!next || next == focus_.Get()) return false;
    if (CObject* old = focus_.Get()) old->SetFocus(false);
    focus_ = next;
    next->SetFocus(true);
    return true;
}

// The flag is set at once, so the answer can be read while the window is still fading out.
void CCheckWindow::Answer(uint8_t yes) {
    g_systemUi.ConfirmedFlag = yes;
    Close();
}

void CCheckWindow::Update() {
    if (state == 3) {
        uiCounter.Next();
        if (uiCounter.IsEnd()) state = 2;
    } else if (state == 6) {
        uiCounter.Next();
        if (uiCounter.IsEnd()) {
            alpha = 0;
            Kill();
            // Returning here keeps the line below from overwriting the alpha just set to 0.
            return;
        }
    }
    alpha = uiCounter.GetValue();
    if (state != 2) return;

    const InputState& in = g_inputState;
    const uint32_t pad = in.pad0Repeat;
    const int32_t focused = FocusedId();
    const bool onCheckBox = focused == Id::ConfirmAskAgain;
    if (pad & (PadButtonBits::Up | PadButtonBits::Down | PadButtonBits::D)) {
        // From Yes, No or the box the two rows swap: an answer leads to the box, and the box leads
        // back to remembered_.
        const int32_t target = focused < 0 || onCheckBox ? remembered_ : Id::ConfirmAskAgain;
        if (Focus(target)) PlaySystemSE(kCursorSound);
        return;
    }
    if (pad & (PadButtonBits::Left | PadButtonBits::Right)) {
        if (onCheckBox) return;
        const int32_t target = focused < 0 ? remembered_ : focused == Id::ConfirmYes ? Id::ConfirmNo : Id::ConfirmYes;
        if (Focus(target)) PlaySystemSE(kCursorSound);
        return;
    }
    // A click acts on the button focused in an earlier frame, since the pointer is tested further
    // down. With nothing focused it does nothing.
    if (((in.mouseLeft & MouseButtonState::Pressed) || (pad & PadButtonBits::A)) && focused >= 0) {
        PlaySystemSE(kSelectSound);
        if (focused == Id::ConfirmYes) {
            Answer(1);
        } else if (focused == Id::ConfirmNo) {
            // The box flips its setting and leaves the window open. The new value matters the next
            // time the question is asked, when the constructor reads it.
            Answer(0);
        } else if (int32_t* ask = ButtonSetting(SystemButtonTable[Id::ConfirmAskAgain].setting)) {
            *ask = *ask == 0 ? 1 : 0;
        }
        return;
    }
    if ((in.mouseRight & MouseButtonState::Pressed) || (pad & PadButtonBits::B)) {
        PlaySystemSE(kCancelSound);
        Answer(0);
        return;
    }
    // Without this return, a focus set by the pad would be cleared below in the same frame
    // whenever the idle pointer lies off the buttons.
    if (!in.mouseActive) return;
    for (const int32_t id : kButtonIds) {
        CObject* button = Button(id);
        if (!button || !button->HitTest(in.mouseX, in.mouseY)) continue;
        if (Focus(id)) PlaySystemSE(kCursorSound);
        if (id != Id::ConfirmAskAgain) remembered_ = id;
        return;
    }
    if (CObject* old = focus_.Get()) old->SetFocus(false);
    focus_.Reset();
}

void CCheckWindow::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (cell < 0 || alpha <= 0 || !g_systemSprite) return;
    g_systemSprite->DrawPattern(cell, target, x + offsetX, y + offsetY, static_cast<int32_t>(DrawMode::Blend), alpha);
}

void CCheckWindow::Close() {
    // A second call must not restart the fade.
    if (state == 6) return;
    state = 6;
    uiCounter.InitDecelerate(FadeFrames(), 256, 0);
    for (CObjectHandle& button : buttons_) {
        if (CObject* b = button.Get()) b->Close();
    }
    focus_.Reset();
    // The handle is released when the fade begins, so a new question can open without killing this
    // window. The comparison keeps a window that closes late from releasing its successor's
    // handle.
    if (g_systemUi.CheckWindowHandle.Get() == this) g_systemUi.CheckWindowHandle.Reset();
}

// Returns whether the player is really being asked; false means the setting has already answered
// yes.
bool AskConfirmation(ConfirmKind kind, ConfirmAction action) {
    if (CObject* open = g_systemUi.CheckWindowHandle.Get()) open->Kill();
    // Cleared before the window is built, because the constructor may set it to 1.
    g_systemUi.ConfirmedFlag = 0;
    auto* window = new CCheckWindow(kind);
    // Read now, because without an object manager the window is deleted below.
    const bool asks = !window->IsDead();
    if (g_pObjectManager) {
        g_systemUi.CheckWindowHandle = g_pObjectManager->Add(window);
    } else {
        delete window;
    }
    g_systemUi.ConfirmAction = action;
    // Changed only after the constructor has run, which picks the menu's or the play's setting by
    // the mode still in force.
    if (g_pMain) g_pMain->Mode = SystemMode::Confirming;
    return asks;
}
