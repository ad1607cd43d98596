/*
 * Runs the state machine behind CMain::Mode, which CMain::Update steps once per frame after the
 * object passes. Modes that wait for an animation poll the state of windows and menus and move on
 * when it has ended; the others react to input or hand over to the confirmation and pending-flow
 * code. Hidden windows come back through WindowsReturning, and a menu goes through MenuOpening,
 * MenuOpen and MenuClosing. ResumedMode then picks play, auto or skip from flags that outlast
 * these detours.
 */
#include <algorithm>

#include "app/main.h"
#include "app/system_modes.h"
#include "audio/bgm.h"
#include "audio/sound_handles.h"
#include "audio/system_sounds.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "script/game_state.h"
#include "script/pending_flow.h"
#include "script/rewind_history.h"
#include "script/script.h"
#include "sysui/bars/system_bar.h"
#include "sysui/bars/tab_bar.h"
#include "sysui/system_ui.h"
#include "text/backlog_manager.h"
#include "text/message_display.h"
#include "text/message_handles.h"

namespace {

// The UI states of the windows and menus that the machine waits for.
constexpr int32_t kOpening = 3, kShown = 2, kClosing = 6;

// The system sounds the machine plays.
constexpr int32_t kSelectSound = 1, kCancelSound = 2;

// The input action of this frame that hides the windows or starts auto mode.
constexpr int32_t kHideAction = 1, kAutoAction = 2;

bool Pressed(uint8_t button) { return (button & MouseButtonState::Pressed) != 0; }

// Without a window the result is -1, which matches neither opening nor closing, so the waits on it
// end at once.
int32_t MessageWindowState() {
    const CObject* window = g_messageHandles.window.Get();
    return window ? window->state : -1;
}

bool AnyVisibleSaveSlotIn(std::initializer_list<int32_t> states) {
    for (const CObjectHandle& slot : g_systemUi.SaveSlotHandles) {
        const CObject* s = slot.Get();
        if (s && std::find(states.begin(), states.end(), s->state) != states.end()) return true;
    }
    return false;
}

// A flag of the character table's first entries that the leading characters
// must have revealed; no such entry reveals everything.
template <class Matches>
bool FirstMatchReveals(Matches matches) {
    // A negative count is taken as 0, and a count beyond the table is cut to its size.
    const auto count = static_cast<size_t>(std::max(0, g_gameDef.RevealCheckCount));
    for (size_t j = 0; j < std::min(count, CharacterTable.size()); ++j) {
        if (!matches(CharacterTable[j])) continue;
        // The first match decides alone, and an entry past the end of the flags counts as not
        // revealed: entry 2 with only two flags gives false.
        return j < g_userVectors.NameRevealed.size() && g_userVectors.NameRevealed[j] != 0;
    }
    return true;
}

}  // namespace

// An open choice gives play without touching the flags, so auto or skip can still be resumed
// later. With both flags set, auto wins.
SystemMode ResumedMode() {
    if (IsChoiceOpen()) return SystemMode::Play;
    if (g_systemUi.AutoModeFlag) return SystemMode::Auto;
    if (g_systemUi.SkipModeFlag) return SystemMode::Skip;
    return SystemMode::Play;
}

void CMain::UpdateMode() {
    const InputState& in = g_inputState;
    // While this request is set, the modes that read input here stay as they are, so a press that
    // is to be discarded cannot move them.
    const bool clearing = in.clearInputRequest != 0;
    switch (Mode) {
        case SystemMode::WindowsHidden: {
            // A click made while the window is still closing is ignored.
            if (MessageWindowState() == kClosing || clearing) break;
            const bool click = Pressed(in.mouseLeft) || Pressed(in.mouseRight) || Pressed(in.mouseMiddle);
            if (click || (in.pad0Repeat & PadButtonBits::AToD) || (InputAction & kHideAction)) {
                ShowGameWindows();
                Mode = SystemMode::WindowsReturning;
                PlaySystemSE(kSelectSound);
            }
            break;
        }
        case SystemMode::WindowsReturning:
            if (MessageWindowState() == kOpening || clearing) break;
            Mode = ResumedMode();
            break;
        // OnConfirmResult returns at once while the confirmation window exists, so this mode lasts
        // until the window is gone.
        case SystemMode::Confirming: OnConfirmResult(); break;
        case SystemMode::MenuOpening:
            if (MessageWindowState() == kClosing || IsMenuInTransition()) break;
            // The save, load and configuration menus have the bars of a menu.
            if ((g_systemUi.SystemMenuType & (SystemMenu::SaveOrLoadList | SystemMenu::Config)) && g_pObjectManager) {
                // Each bar is added only when its handle is empty, so one that is still there is
                // not doubled.
                if (!g_systemUi.SystemBarHandle) g_systemUi.SystemBarHandle = g_pObjectManager->Add(new CSystemBar());
                if (!g_systemUi.TabBarHandle) g_systemUi.TabBarHandle = g_pObjectManager->Add(new CTabBar());
            }
            Mode = SystemMode::MenuOpen;
            break;
        case SystemMode::MenuOpen:
            if (clearing) break;
            if (Pressed(in.mouseRight) || (in.pad0Repeat & (PadButtonBits::B | PadButtonBits::Button(4)))) {
                // One press undoes one level: in the edit mode it ends that mode, and a second
                // press closes the menu.
                if (g_systemUi.SaveListEditMode != 0) {
                    // Back out of the edit mode only; the list stays open.
                    CloseInfoMessage();
                    g_systemUi.SaveListEditMode = 0;
                } else {
                    ShowGameWindows();
                    CloseSystemMenu();
                    Mode = SystemMode::MenuClosing;
                }
                PlaySystemSE(kCancelSound);
            }
            break;
        case SystemMode::MenuClosing:
            // A menu that has no save slots passes this wait at once.
            if (AnyVisibleSaveSlotIn({kClosing})) break;
            if (Wait == WaitState::SystemMenu) {
                // The script that opened the menu goes on.
                Mode = ResumedMode();
                SetWait(WaitState::Run);
            } else {
                Mode = SystemMode::WindowsReturning;
            }
            break;
        case SystemMode::FlowPending:
            // The flow starts only after the running transition has ended and the message window
            // object is gone, not merely closing.
            if (!TransitionHandle && !g_messageHandles.window) RunPendingFlow(*this);
            break;
        case SystemMode::FlowResult:
            if (!TransitionHandle) ShowFlowResult(*this);
            break;
        case SystemMode::Auto:
            if (clearing || FocusHandle) break;
            if (Pressed(in.mouseRight) || (in.pad0Repeat & PadButtonBits::B) || (InputAction & kAutoAction)) {
                ClearFocus();
                ShowAllWindows();
                // The flag must go together with the mode; left set, ResumedMode would bring auto
                // back after the next menu.
                g_systemUi.AutoModeFlag = 0;
                Mode = SystemMode::Play;
            }
            break;
        case SystemMode::Skip: {
            if (clearing) break;
            const bool stop = Pressed(in.mouseRight) || (in.pad0Repeat & PadButtonBits::B);
            // With skipping limited to read text, the first unread line ends the mode itself,
            // while UpdateSkipLevel only sets the level to 0 for the pass.
            if (stop || (g_settings[SettingId::SkipReadOnly] != 0 && !IsLineRead())) {
                ClearFocus();
                g_systemUi.SkipModeFlag = 0;
                Mode = SystemMode::Play;
            }
            break;
        }
        default: break;  // play and the gallery's modes
    }
}

// With no script or no current block there is nothing unread, so the answer is true. A block
// beyond the marks is unread: with 10 marks, block 10 gives false.
bool CMain::IsLineRead() const {
    if (g_gameState.AllLinesRead) return true;
    if (!MainScript) return true;
    const int32_t block = MainScript->CurrentBlock();
    if (block < 0) return true;
    const std::vector<uint8_t>& marks = MainScript->ReadMarks();
    return static_cast<size_t>(block) < marks.size() && marks[static_cast<size_t>(block)] != 0;
}

bool IsMenuInTransition() {
    const auto moving = [](const CObjectHandle& h) {
        const CObject* o = h.Get();
        return o && (o->state == kOpening || o->state == kClosing);
    };
    if (moving(BackLogManagerHandle)) return true;
    if (AnyVisibleSaveSlotIn({kOpening, kClosing})) return true;
    // The configuration menu is held to a stricter test than the rest: any state but shown counts
    // as moving.
    if (const CObject* config = g_systemUi.ConfigMenuHandle.Get(); config && config->state != kShown) return true;
    return moving(g_systemUi.SelectMenuManagerHandle);
}

bool IsNameRevealedByVoiceSwitch(int32_t key) {
    return FirstMatchReveals([key](const CharacterDef& c) { return c.voiceSwitch == key; });
}

// Only pauses the stream, so the music can go on from the same object; CMain::Update resumes it
// when the panic picture is dismissed.
void PauseBGM() {
    if (auto* bgm = static_cast<CBGM*>(g_soundHandles.bgm.Get())) bgm->stream.Pause();
}

void ClearHistoryRings() { ClearHistory(); }
