/*
 * Lays out the answers the script has set, moves the focus among them and turns the player's
 * decision into the choice result. State 3 waits until the items have settled, 2 takes input, 4
 * holds a given answer until the next update, 6 waits for the items to fade away and 8 is hidden.
 * The focus has two parts: focused_ is the item that has it now, index_ the slot to go on from
 * when none has. The time-out and the permission to cancel are copied from the game state at
 * opening and again by ApplyChoiceStates.
 */
#include "sysui/choice/select_menu_manager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/main.h"
#include "audio/sound_handles.h"
#include "audio/system_sounds.h"
#include "audio/voice.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "core/text_size_table.h"
#include "core/user_settings.h"
#include "platform/text_encoding.h"
#include "scene/object_layer.h"
#include "scene/object_manager.h"
#include "script/choice_history.h"
#include "script/field_text.h"
#include "sysui/choice/choice_result.h"
#include "sysui/choice/select_menu.h"
#include "sysui/system_ui_state.h"
#include "text/message_handles.h"

namespace {

// The text size row whose character width measures the answers.
constexpr int32_t kChoiceTextRow = 9;
// Room beside the longest answer's text.
constexpr int32_t kFrameMargin = 20;

// The system sounds of the choices.
constexpr int32_t kCursorSound = 0, kSelectSound = 1, kCancelSound = 2;

bool Pressed(uint8_t button) { return (button & MouseButtonState::Pressed) != 0; }

bool IsHiddenByScript(int32_t slot) { return g_gameState.SelectTextFlags[slot] != 0; }

bool PlayerTakesAnswers() { return g_pMain && g_pMain->Mode == SystemMode::Play; }

}  // namespace

CSelectMenuManager* CSelectMenuManager::Current() {
    return static_cast<CSelectMenuManager*>(g_systemUi.SelectMenuManagerHandle.Get());
}

CSelectMenuManager::CSelectMenuManager() {
    layer = ObjectLayer::System;
    state = 3;
    ReadChoiceStates();

    const GameState& gs = g_gameState;
    const int32_t charWidth = TextSizeAt(kChoiceTextRow).charWidth;
    int64_t totalHeight = 0, widest = 0;
    for (const auto& field : gs.SelectTexts) {
        const std::string_view text = FieldText(field);
        if (text.empty()) continue;
        totalHeight += g_gameDef.ChoicePitch;
        // Half a character width is counted for each byte: 20 bytes at a width of 24 give 240,
        // with the margin 260.
        widest = std::max<int64_t>(widest, static_cast<int64_t>(text.size()) * charWidth / 2 + kFrameMargin);
    }
    const auto menuWidth = static_cast<int32_t>(std::clamp<int64_t>(
        std::max<int64_t>(widest, g_gameDef.ChoiceMinWidth), 0, INT32_MAX));
    const int32_t left = static_cast<int32_t>((int64_t{g_gameDef.ScreenWidth} - menuWidth) / 2);
    // The answers stand centred in the room above the message window.
    const CObject* window = g_messageHandles.window.Get();
    const int64_t limit = window ? window->y : int64_t{g_gameDef.ScreenHeight} - g_gameDef.EdgeBandSize;
    // Three answers at a pitch of 60 above a window at y 500 give (500 - 180) / 2 = 160, so the
    // rows start at 160, 220 and 280. Answers hidden by the script count too.
    int64_t top = (limit - totalHeight) / 2;

    for (int32_t slot = 0; slot < kSelectTextCount; ++slot) {
        const std::string_view text = FieldText(gs.SelectTexts[slot]);
        // An empty text takes up no row, but the answers after it keep their slot numbers, which
        // serve as the results.
        if (text.empty()) continue;
        auto* item = new CSelectMenu(slot, text, left, static_cast<int32_t>(std::clamp<int64_t>(top, INT32_MIN, INT32_MAX)),
                                     menuWidth, IsChoiceTaken(slot) != 0, IsHiddenByScript(slot));
        if (g_pObjectManager) {
            items_[static_cast<size_t>(slot)] = g_pObjectManager->AddChild(this, item);
        } else {
            delete item;
        }
        top += g_gameDef.ChoicePitch;
    }
    // InitialIndex looks the items up, so it has to come after they are made.
    index_ = InitialIndex();
}

// The initial choice, or the first answer when it names none.
int32_t CSelectMenuManager::InitialIndex() {
    const int32_t initial = g_gameState.SelectState.InitialChoice;
    if (Item(initial)) return initial;
    for (int32_t slot = 0; slot < kSelectTextCount; ++slot) {
        if (Item(slot)) return slot;
    }
    return 0;
}

void CSelectMenuManager::ReadChoiceStates() {
    const GameState& gs = g_gameState;
    cancelAllowed_ = gs.SelectCancelFlag != 0 && gs.SystemMenuEnabled == 0;
    // Each reading starts the countdown afresh; 0 means no time limit.
    framesLeft_ = gs.SelectState.TimeOut;
    timeOutActive_ = framesLeft_ != 0;
}

CSelectMenu* CSelectMenuManager::Item(int32_t slot) {
    if (slot < 0 || slot >= kSelectTextCount) return nullptr;
    return static_cast<CSelectMenu*>(items_[static_cast<size_t>(slot)].Get());
}

CSelectMenu* CSelectMenuManager::FocusedItem() { return static_cast<CSelectMenu*>(focused_.Get()); }

// An answer still fading does not count, so MoveFocus cannot land on one that is coming or going.
bool CSelectMenuManager::IsShown(int32_t slot) {
    const CSelectMenu* item = Item(slot);
    return item && item->state == 2;
}

// This does not take the focus from the previous item; callers run ClearFocus first.
void CSelectMenuManager::Focus(int32_t slot) {
    CSelectMenu* item = Item(slot);
    if (!item) return;
    index_ = slot;
    focused_ = item;
    item->SetFocus(true);
}

// index_ stays as it is, so the next MoveFocus goes on from the same place.
void CSelectMenuManager::ClearFocus() {
    if (CSelectMenu* item = FocusedItem()) item->SetFocus(false);
    focused_.Reset();
}

bool CSelectMenuManager::MoveFocus(int32_t direction) {
    ClearFocus();
    int32_t target = -1;
    const auto firstShown = [this](int32_t from, int32_t to, int32_t step) {
        for (int32_t slot = from; slot != to; slot += step) {
            if (IsShown(slot)) return slot;
        }
        return -1;
    };
    const int32_t at = std::clamp(index_, -1, kSelectTextCount);
    switch (direction) {
        // The search does not wrap round: from index 2 with slot 1 hidden it tries 1, then 0; from
        // index 0 it has nothing to try, and the result is false with no answer focused.
        case kPrevious: target = firstShown(at - 1, -1, -1); break;
        case kNext: target = firstShown(at + 1, kSelectTextCount, 1); break;
        case kFirst: target = firstShown(0, kSelectTextCount, 1); break;
        case kLast: target = firstShown(kSelectTextCount - 1, -1, -1); break;
        // The current answer again; one the script has hidden since hands
        // the focus to the first answer shown.
        default: target = IsShown(index_) ? index_ : firstShown(0, kSelectTextCount, 1); break;
    }
    if (target < 0) return false;
    Focus(target);
    PlaySystemSE(kCursorSound);
    return true;
}

void CSelectMenuManager::Update() {
    // This runs in every state, so time also passes while the menu is appearing or hidden; a
    // time-out reached then is acted on once state 2 is back. The lower bound prevents an
    // overflow.
    if (timeOutActive_ && framesLeft_ > INT32_MIN) --framesLeft_;
    const InputState& in = g_inputState;
    switch (state) {
        case 2: {
            if (!PlayerTakesAnswers()) break;
            // Checked before the buttons, so a decision in the same update comes too late. A
            // time-out of 60 reaches 0 on the 60th update.
            if (timeOutActive_ && framesLeft_ < 1) {
                SetChoiceResult(-2);
                LogChoiceResult(-2);
                state = 4;
                break;
            }
            CSelectMenu* focused = FocusedItem();
            // A click takes the answer that had the focus before this update, since FollowPointer
            // runs further down.
            if (focused && (Pressed(in.mouseLeft) || (in.pad0Repeat & PadButtonBits::A) != 0)) {
                Decide(*focused);
                break;
            }
            if (cancelAllowed_ && (Pressed(in.mouseRight) || (in.pad0Repeat & PadButtonBits::B) != 0)) {
                SetChoiceResult(-1);
                LogChoiceResult(-1);
                PlaySystemSE(kCancelSound);
                state = 4;
                break;
            }
            if (in.mouseActive) FollowPointer();
            break;
        }
        case 3: {
            bool settled = true;
            for (int32_t slot = 0; slot < kSelectTextCount; ++slot) {
                const CSelectMenu* item = Item(slot);
                // An answer the script hides settles at 8 and must not hold up the others.
                if (item && item->state != 2 && item->state != 8) settled = false;
            }
            if (!settled) break;
            if (!in.mouseActive) MoveFocus(kDefaultFocus);
            state = 2;
            break;
        }
        case 4: Close(); break;
        case 6:
            // Close has already emptied the item handles, so the list of children tells when the
            // last item has gone.
            CompactChildren();
            if (children.empty()) Kill();
            break;
        default: break;
    }
}

// The first answer under the pointer takes the focus, unless a button of
// the player's system holds it; off every answer, none keeps it.
void CSelectMenuManager::FollowPointer() {
    const InputState& in = g_inputState;
    int32_t hit = -1;
    if (!(g_pMain && g_pMain->FocusHandle)) {
        for (int32_t slot = 0; slot < kSelectTextCount && hit < 0; ++slot) {
            CSelectMenu* item = Item(slot);
            if (item && item->state == 2 && item->HitRect(in.mouseX, in.mouseY)) hit = slot;
        }
    }
    if (hit < 0) {
        ClearFocus();
        return;
    }
    // Without this the cursor sound would play in every update while the pointer rests on an
    // answer.
    if (Item(hit) == FocusedItem()) return;
    ClearFocus();
    Focus(hit);
    PlaySystemSE(kCursorSound);
}

void CSelectMenuManager::Decide(CSelectMenu& item) {
    item.Activate();
    const int32_t answer = item.number;
    SetChoiceResult(answer);
    // The answer is noted in one of two ways: as a backlog entry that lists every item, hidden
    // ones included, with the taken one marked, or as the bare result.
    if (g_gameState.SelectBacklogFlag != 0) {
        std::vector<ChoiceLine> lines;
        for (int32_t slot = 0; slot < kSelectTextCount; ++slot) {
            if (const CSelectMenu* other = Item(slot)) lines.push_back({other->Text(), other == &item});
        }
        RecordChoiceInBacklog(ChoiceBacklogText(platform::Utf8ToCp932("選択肢"), lines));
    } else {
        LogChoiceResult(answer);
    }
    RecordChoice(answer);
    PlaySystemSE(kSelectSound);
    state = 4;
}

bool CSelectMenuManager::HasSameChoices() {
    for (int32_t slot = 0; slot < kSelectTextCount; ++slot) {
        const std::string_view text = FieldText(g_gameState.SelectTexts[slot]);
        const CSelectMenu* item = Item(slot);
        // A slot with an empty text must have no item. Only the texts are compared; changed hidden
        // flags and time-outs are left to ApplyChoiceStates.
        if (item ? item->Text() != text : !text.empty()) return false;
    }
    return true;
}

void CSelectMenuManager::ApplyChoiceStates() {
    ReadChoiceStates();
    for (int32_t slot = 0; slot < kSelectTextCount; ++slot) {
        CSelectMenu* item = Item(slot);
        if (!item) continue;
        const bool hidden = item->state == 8 || item->state == 9;
        if (IsHiddenByScript(slot) && !hidden) {
            if (item == FocusedItem()) {
                ClearFocus();
                // The hidden answer should not remain the place to go on from. If the initial
                // choice is hidden as well, the default direction of MoveFocus finds the first one
                // shown.
                index_ = InitialIndex();
            }
            item->Hide();
        } else if (!IsHiddenByScript(slot) && hidden) {
            item->Show();
        }
    }
    // Input is taken at once, even while some answers fade; those cannot get the focus before they
    // reach state 2 themselves.
    state = 2;
}

void CSelectMenuManager::Close() {
    if (auto* voice = static_cast<CVoice*>(g_soundHandles.voice.Get());
        voice && g_settings[SettingId::VoiceContinues] == 0) {
        voice->FadeOut(20);
    }
    focused_.Reset();
    for (CObjectHandle& h : items_) {
        if (CObject* item = h.Get()) item->Close();
        // The items remain children while they fade, but with the handles emptied Item no longer
        // finds them.
        h.Reset();
    }
    state = 6;
}

void CSelectMenuManager::Show() {
    if (state == 4 || state == 6) return;
    // An answer the script hides stays hidden when the windows come back.
    for (int32_t slot = 0; slot < kSelectTextCount; ++slot) {
        if (CSelectMenu* item = Item(slot); item && !IsHiddenByScript(slot)) item->Show();
    }
    // State 3 waits for the fades and then, unless the mouse is in use, restores the focus that
    // Hide took away.
    state = 3;
}

void CSelectMenuManager::Hide() {
    if (state == 4 || state == 6) return;
    ClearFocus();
    for (CObjectHandle& h : items_) {
        if (CObject* item = h.Get()) item->Hide();
    }
    // Update has no way out of state 8; it takes another call, such as Show.
    state = 8;
}

void CSelectMenuManager::Refresh() {
    for (CObjectHandle& h : items_) {
        if (CObject* item = h.Get()) item->Refresh();
    }
}
