/*
 * Runs a choice among script objects, from the first focus to the answer that the waiting script
 * reads. Each Update handles at most one thing, in this order: an answer given by the script, the
 * time limit, a decision, a cancel, a wheel or direction event, then the pointer. Focus changes
 * and reports run script callbacks, which may end the choice or answer it, so the code checks for
 * that before it goes on. An ending sets the result, moves the script past its choice command and
 * kills the manager.
 */
#include "sysui/choice/select_button_manager.h"

#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

#include "app/input_poll.h"
#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "scene/object_layer.h"
#include "scene/scene_handles.h"
#include "scene/script_object.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/script_callback.h"
#include "sysui/choice/choice_result.h"
#include "sysui/system_ui_state.h"

namespace {

constexpr int32_t kCursorSound = 0, kSelectSound = 1, kCancelSound = 2, kFailSound = 3;

bool Pressed(uint8_t button) { return (button & MouseButtonState::Pressed) != 0; }

// In any other mode, such as an open confirmation, input is ignored and the time limit stands
// still.
bool PlayerTakesAnswers() { return g_pMain && g_pMain->Mode == SystemMode::Play; }

// This is the focus of the system's own buttons, separate from focused_, which is the choice's.
bool SystemButtonFocused() { return g_pMain && g_pMain->FocusHandle; }

// The live buttons in number order.
std::vector<CScriptObject*> LiveButtons() {
    std::vector<CScriptObject*> out;
    for (int32_t n = 0; n < kScriptObjectSlots; ++n) {
        if (CScriptObject* o = CSelectButtonManager::LiveButton(n)) out.push_back(o);
    }
    return out;
}

// The button nearest beside the anchor: strictly on that side along the
// main axis, the nearest coordinate there, then the nearest on the other
// axis (the lower number on a tie). -1 for none.
int32_t Beside(const std::vector<CScriptObject*>& buttons, CScriptObject& anchor, int32_t direction) {
    // Two passes: first the smallest distance along the main axis, then the smallest gap across it
    // among the buttons at exactly that distance. Going right from (100,50) with buttons at
    // (200,80), (200,40) and (300,50), the distance is 100, the gaps are 30 and 10, and (200,40)
    // wins although (300,50) is straight ahead.
    const bool horizontal = direction == CSelectButtonManager::kLeft || direction == CSelectButtonManager::kRight;
    const bool before = direction == CSelectButtonManager::kLeft || direction == CSelectButtonManager::kUp;
    const auto along = [horizontal](CScriptObject& o) { return int64_t{horizontal ? o.GetX() : o.GetY()}; };
    const auto across = [horizontal](CScriptObject& o) { return int64_t{horizontal ? o.GetY() : o.GetX()}; };
    const int64_t from = along(anchor), side = across(anchor);
    int64_t nearest = std::numeric_limits<int64_t>::max();
    for (CScriptObject* o : buttons) {
        const int64_t d = before ? from - along(*o) : along(*o) - from;
        if (d > 0 && d < nearest) nearest = d;
    }
    if (nearest == std::numeric_limits<int64_t>::max()) return -1;
    const int64_t row = before ? from - nearest : from + nearest;
    int32_t best = -1;
    int64_t bestGap = std::numeric_limits<int64_t>::max();
    for (CScriptObject* o : buttons) {
        if (along(*o) != row) continue;
        const int64_t gap = std::llabs(across(*o) - side);
        if (gap < bestGap) {
            bestGap = gap;
            best = o->number;
        }
    }
    return best;
}

// The outermost button on a side, the lower number on a tie.
int32_t Outermost(const std::vector<CScriptObject*>& buttons, int32_t direction) {
    const bool horizontal = direction == CSelectButtonManager::kLeftmost || direction == CSelectButtonManager::kRightmost;
    const bool smallest = direction == CSelectButtonManager::kLeftmost || direction == CSelectButtonManager::kTopmost;
    int32_t best = -1;
    int64_t bestAt = 0;
    for (CScriptObject* o : buttons) {
        const int64_t at = horizontal ? o->GetX() : o->GetY();
        // The first button is taken whatever its place; after that only a strictly better one
        // replaces it, which leaves ties to the lower number.
        if (best < 0 || (smallest ? at < bestAt : at > bestAt)) {
            best = o->number;
            bestAt = at;
        }
    }
    return best;
}

}  // namespace

CScriptObject* CSelectButtonManager::LiveButton(int32_t number) {
    if (number < 0 || number >= kScriptObjectSlots) return nullptr;
    auto* o = static_cast<CScriptObject*>(ScriptObjectHandles[number].Get());
    // A button counts only while its object exists, is not dying and is marked selectable, so the
    // answer can change after any callback.
    return o && !o->IsDead() && o->selectable != 0 ? o : nullptr;
}

CSelectButtonManager* CSelectButtonManager::Current() {
    return static_cast<CSelectButtonManager*>(g_systemUi.SelectButtonManagerHandle.Get());
}

CSelectButtonManager::CSelectButtonManager() {
    layer = ObjectLayer::System;
    const GameState& gs = g_gameState;
    // Read once, so a later change of these flags does not affect a choice that is already open.
    cancelAllowed_ = gs.SelectCancelFlag != 0 && gs.SystemMenuEnabled == 0;
    framesLeft_ = gs.SelectState.TimeOut;
    // 0 means no limit. A limit of 3 ends the choice in the third update that counts, and a
    // negative one in the first.
    timeOutActive_ = framesLeft_ != 0;
    const int32_t initial = gs.SelectState.InitialChoice;
    if (LiveButton(initial)) {
        index_ = initial;
    } else {
        const std::vector<CScriptObject*> buttons = LiveButtons();
        // LiveButtons is in number order, so the front is the lowest live number.
        index_ = buttons.empty() ? -1 : buttons.front()->number;
    }
}

void CSelectButtonManager::TakeInitialFocus() {
    if (g_inputState.mouseActive) return;
    const int32_t initial = g_gameState.SelectState.InitialChoice;
    // A negative initial choice asks for no focus. One that is not live still gives focus to the
    // first button, which the constructor put in index_.
    if (initial >= 0 && LiveButton(index_)) Focus(index_);
}

CScriptObject* CSelectButtonManager::FocusedObject() { return static_cast<CScriptObject*>(focused_.Get()); }

// The object learns of the change itself, through its callback.
void CSelectButtonManager::Focus(int32_t number) {
    CScriptObject* object = LiveButton(number);
    if (!object) return;
    // Both members are set before the object is told, so that its callback already sees the new
    // focus.
    index_ = number;
    focused_ = object;
    object->SetFocus(true);
}

void CSelectButtonManager::ClearFocus() {
    CObject* object = focused_.Get();
    // Let go before the object is told, so a callback that clears the focus again finds nothing to
    // clear. index_ stays as the starting point for the next direction.
    focused_.Reset();
    if (object) object->SetFocus(false);
}

bool CSelectButtonManager::FindNearestChoice(int32_t direction) {
    const std::vector<CScriptObject*> buttons = LiveButtons();
    if (buttons.empty()) {
        ClearFocus();
        return false;
    }
    CScriptObject* anchor = FocusedObject();
    if (!anchor) anchor = LiveButton(index_);
    int32_t target = -1;
    switch (direction) {
        case kLeft:
        case kUp:
        case kRight:
        case kDown:
            if (!anchor) {
                target = buttons.front()->number;
                break;
            }
            target = Beside(buttons, *anchor, direction);
            if (target < 0) {
                // With nothing on that side the focus is dropped, not wrapped round; index_ still
                // names the button that was left.
                ClearFocus();
                return false;
            }
            break;
        case kLeftmost:
        case kTopmost:
        case kRightmost:
        case kBottommost: target = Outermost(buttons, direction); break;
        // The current choice again; one that is gone hands the focus to the
        // first button.
        default: target = LiveButton(index_) ? index_ : buttons.front()->number; break;
    }
    // The callbacks run the script, which may end the choice meanwhile.
    const CObjectHandle self(this);
    ClearFocus();
    if (!self || chosenByScript_) return false;
    // The target was picked before the callback ran, so Focus checks again that it is live and
    // does nothing if it is not.
    Focus(target);
    if (!self) return false;
    PlaySystemSE(kCursorSound);
    return FocusedObject() != nullptr;
}

void CSelectButtonManager::Report(int32_t event, int32_t callbackObject) { RunScriptCallback(event, callbackObject); }

void CSelectButtonManager::Finish(int32_t event, int32_t callbackObject, int32_t result) {
    // The callback comes first because it may move the script back onto its choice command and
    // change register A; the position and the result are then set over whatever it left.
    Report(event, callbackObject);
    ResumeAfterChoiceCommand();
    SetChoiceResult(result);
    Kill();
}

void CSelectButtonManager::RecordAnswer(int32_t number, int32_t logged) {
    const GameState& gs = g_gameState;
    // Without the backlog flag the answer goes only into the replay log. With it, an empty title
    // records just a snapshot, and any other title a backlog line with its snapshot.
    if (gs.SelectBacklogFlag == 0) {
        LogChoiceResult(logged);
        return;
    }
    const std::string_view title = FieldText(gs.SelectTitle);
    if (title.empty()) {
        if (g_pMain) g_pMain->RecordHistory(&g_gameState);
        return;
    }
    std::vector<ChoiceLine> lines;
    for (int32_t n = 0; n < kScriptObjectCount; ++n) {
        const ScriptObjectRecord& r = gs.ScriptObjects[n];
        const std::string_view text = FieldText(r.ButtonText);
        // The lines come from the saved records and not from the live objects; free records and
        // buttons without text are left out.
        if (r.Attribute != kFreeRecord && !text.empty()) lines.push_back({text, n == number});
    }
    RecordChoiceInBacklog(ChoiceBacklogText(title, lines));
}

void CSelectButtonManager::Decide(CScriptObject& object) {
    if (!object.IsInputEnabled()) {
        PlaySystemSE(kFailSound);
        return;
    }
    // Copied before any callback runs, since the object may not outlast them.
    const int32_t answer = object.number;
    ClearFocus();
    if (IsDead() || chosenByScript_) return;
    // Set before the answer is recorded, so that the snapshot is taken with the answer given;
    // Finish sets it again after the callback.
    SetChoiceResult(answer);
    RecordAnswer(answer, answer);
    PlaySystemSE(kSelectSound);
    Finish(Decided, answer, answer);
}

void CSelectButtonManager::Choose(int32_t number) {
    if (chosenByScript_) return;
    // Set before the focus is cleared, so a second call from that callback returns at once and the
    // first answer stands. The choice itself ends in the next Update.
    chosenByScript_ = true;
    chosen_ = number;
    ClearFocus();
    // A replay of the script must come to the same answer the script gave.
    RecordAnswer(number, number);
}

void CSelectButtonManager::Update() {
    // Tested before the mode, so an answer from the script ends the choice even while the player
    // may not answer.
    if (chosenByScript_) {
        ResumeAfterChoiceCommand();
        SetChoiceResult(chosen_);
        Kill();
        return;
    }
    if (!PlayerTakesAnswers()) return;
    const InputState& in = g_inputState;
    if (timeOutActive_) {
        // The guard stops the count from overflowing below the smallest value.
        if (framesLeft_ > INT32_MIN) --framesLeft_;
        if (framesLeft_ < 1) {
            ClearFocus();
            if (IsDead() || chosenByScript_) return;
            Report(TimedOut, kNoObject);
            ResumeAfterChoiceCommand();
            // -2 stands for a run-out time and -1 for a cancel, which keeps both apart from the
            // button numbers, which start at 0.
            SetChoiceResult(-2);
            LogChoiceResult(-2);
            Kill();
            return;
        }
    }
    // Tested before the cancel, so when both are pressed in one frame the focused button is
    // decided.
    if (CScriptObject* focused = FocusedObject();
        focused && (Pressed(in.mouseLeft) || (in.pad0Repeat & PadButtonBits::A) != 0)) {
        Decide(*focused);
        return;
    }
    if (cancelAllowed_ && (Pressed(in.mouseRight) || (in.pad0Repeat & PadButtonBits::B) != 0)) {
        ClearFocus();
        if (IsDead() || chosenByScript_) return;
        Report(Cancelled, kNoObject);
        ResumeAfterChoiceCommand();
        SetChoiceResult(-1);
        PlaySystemSE(kCancelSound);
        LogChoiceResult(-1);
        Kill();
        return;
    }
    // The script may move its own focus with the wheel and the directions.
    int32_t event = -1;
    // The chain yields one event a frame, the wheel before the directions. A focused system button
    // silences the wheel but not the pad.
    if (in.wheel >= 1 && !SystemButtonFocused()) {
        event = WheelForward;
    } else if (in.wheel < 0 && !SystemButtonFocused()) {
        event = WheelBack;
    } else if (in.pad0Repeat & PadButtonBits::Up) {
        event = Up;
    } else if (in.pad0Repeat & PadButtonBits::Down) {
        event = Down;
    } else if (in.pad0Repeat & PadButtonBits::Left) {
        event = Left;
    } else if (in.pad0Repeat & PadButtonBits::Right) {
        event = Right;
    }
    if (event >= 0) {
        const CScriptObject* focused = FocusedObject();
        Report(event, focused ? focused->number : kNoObject);
        ResumeAfterChoiceCommand();
        // The callback may have ended the choice, so nothing more is done in this frame.
        return;
    }
    if (in.mouseActive && IsMouseInScreen() && !SystemButtonFocused()) FollowPointer();
}

// The topmost button under the pointer: the highest number.
void CSelectButtonManager::FollowPointer() {
    const InputState& in = g_inputState;
    int32_t hit = -1;
    for (int32_t n = kScriptObjectSlots - 1; n >= 0 && hit < 0; --n) {
        if (CScriptObject* o = LiveButton(n); o && o->HitTest(in.mouseX, in.mouseY)) hit = n;
    }
    if (hit < 0) {
        ClearFocus();
        return;
    }
    // Resting on the focused button repeats neither the callbacks nor the sound.
    if (LiveButton(hit) == FocusedObject()) return;
    ClearFocus();
    // Clearing the old focus may have ended the choice, and then no new button may take it.
    if (IsDead() || chosenByScript_) return;
    Focus(hit);
    PlaySystemSE(kCursorSound);
}
