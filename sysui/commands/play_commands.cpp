// The commands of the bars of play (the control, save, auto and skip bars'
// own buttons) and of the menus' system bar: hiding the windows, the voice
// again, the back step, the backlog, auto and skip mode, the jump to the
// next choice, the menus, the title, the exit and the pins.
#include <cstdint>

#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/rewind_history.h"
#include "sysui/commands/command_helpers.h"
#include "sysui/dialogs/check_window.h"
#include "sysui/system_ui.h"
#include "text/backlog.h"
#include "text/message_display.h"
#include "text/message_handles.h"
#include "text/string_object.h"

namespace {

using Id = SystemButtonId;
using Outcome = SystemCommandOutcome;

// The system voices of the commands.
constexpr int32_t kSaveListVoice = 3, kLoadListVoice = 4, kConfigVoice = 5, kTitleVoice = 12, kExitVoice = 13;

// The bars' entries of BarPinFlags.
constexpr size_t kControlPin = 0, kSavePin = 1, kAutoPin = 2, kSkipPin = 3;

// The pin is a template argument, so each bar gets its own function with the common handler
// signature and needs no lookup by id.
template <size_t Pin>
Outcome TogglePin(const SystemCommandCall&) {
    Toggle(g_userSettings.BarPinFlags[Pin]);
    return Outcome::Select;
}

// The input clear keeps a button still held from this click from acting again in the next frame,
// when the mode is already WindowsHidden.
Outcome HideWindows(const SystemCommandCall& c) {
    RequestInputClear();
    HideGameWindows();
    c.main.Mode = SystemMode::WindowsHidden;
    c.main.ClearFocus();
    return Outcome::Select;
}

Outcome ReplayVoice(const SystemCommandCall&) {
    auto* text = static_cast<CString*>(g_messageHandles.text.Get());
    // A missing text object and a text whose PlayVoice returns false end in the same refusal.
    if (text && text->PlayVoice()) return Outcome::Select;
    return Refuse("ボイスがありません");
}

// Nothing is rewound here: the handler only checks that a snapshot exists and asks, passing on the
// action that goes with the question.
Outcome BackStep(const SystemCommandCall&) {
    if (RewindSnapshots.empty()) return Refuse("これ以上戻れません");
    AskConfirmation(ConfirmKind::BackStep, ConfirmAction::PreviousChoice);
    return Outcome::Select;
}

Outcome OpenBacklog(const SystemCommandCall& c) {
    if (BacklogList.empty()) return Refuse("バックログが存在しません");
    c.main.Mode = SystemMode::MenuOpening;
    c.main.OpenSystemMenu(SystemMenu::Backlog, -1);
    return Outcome::Select;
}

// Mode and AutoModeFlag change together here and in StopAuto, so a new way in or out of auto mode
// has to set both. The wait counter restarts from zero, so no frames counted earlier carry over.
Outcome StartAuto(const SystemCommandCall& c) {
    if (IsChoiceOpen()) return Refuse("選択肢では使用できません");
    c.main.AutoWaitFrames = 0;
    RequestInputClear();
    c.main.Mode = SystemMode::Auto;
    g_systemUi.AutoModeFlag = 1;
    c.main.ClearFocus();
    return Outcome::Select;
}

Outcome StartSkip(const SystemCommandCall& c) {
    if (IsChoiceOpen()) return Refuse("選択肢では使用できません");
    // The line matters only while SkipReadOnly is set: with 1 and an unread line skipping is
    // refused, with 0 it starts on any line.
    if (g_settings[SettingId::SkipReadOnly] != 0 && !c.main.IsLineRead()) return Refuse("未読文はスキップできません");
    RequestInputClear();
    c.main.Mode = SystemMode::Skip;
    g_systemUi.SkipModeFlag = 1;
    c.main.ClearFocus();
    return Outcome::Select;
}

// The unread check has its own setting, apart from the one of skip mode, so on the same unread
// line skipping may be allowed while the jump is refused. A jump that passes the checks still
// waits for the confirmation.
Outcome JumpNextChoice(const SystemCommandCall& c) {
    if (IsChoiceOpen()) return Refuse("選択肢ではジャンプできません");
    if (g_settings[SettingId::QuickSkipStopsAtUnread] != 0 && !c.main.IsLineRead()) {
        return Refuse("未読文はジャンプできません");
    }
    AskConfirmation(ConfirmKind::NextChoice, ConfirmAction::NextChoice);
    return Outcome::Select;
}

// Both list buttons come here, and the id picks the list and its voice; any id other than
// OpenSaveMenu means loading. The script can block both at once.
Outcome OpenSaveOrLoadList(const SystemCommandCall& c) {
    // The script's text is already CP932, so it goes straight to RefuseCp932; Refuse would convert
    // it a second time.
    if (g_gameState.SaveLoadDisabled) return RefuseCp932(FieldText(g_gameState.SaveLoadDisabledText));
    const bool save = c.id == Id::OpenSaveMenu;
    c.main.Mode = SystemMode::MenuOpening;
    c.main.OpenSystemMenu(save ? SystemMenu::SaveList : SystemMenu::LoadList, -1);
    PlaySystemVoice(save ? kSaveListVoice : kLoadListVoice, -1);
    return Outcome::Select;
}

Outcome OpenConfig(const SystemCommandCall& c) {
    c.main.Mode = SystemMode::MenuOpening;
    c.main.OpenSystemMenu(SystemMenu::Config, -1);
    PlaySystemVoice(kConfigVoice, -1);
    return Outcome::Select;
}

// The voice of the title and exit questions plays also when the player
// switched the question off.
Outcome ReturnToTitle(const SystemCommandCall&) {
    // A title return disabled by the script is refused before the question, so neither the
    // question nor its voice comes up.
    if (g_gameState.TitleDisabled) return RefuseCp932(FieldText(g_gameState.TitleDisabledText));
    AskConfirmation(ConfirmKind::ReturnToTitle, ConfirmAction::ReturnToTitle);
    PlaySystemVoice(kTitleVoice, -1);
    return Outcome::Select;
}

Outcome ExitGame(const SystemCommandCall&) {
    AskConfirmation(ConfirmKind::Exit, ConfirmAction::Exit);
    PlaySystemVoice(kExitVoice, -1);
    return Outcome::Select;
}

// The mode becomes MenuClosing, not Play, once the menu has been told to close and the game
// windows to show.
Outcome CloseMenu(const SystemCommandCall& c) {
    c.main.CloseSystemMenu();
    ShowGameWindows();
    c.main.Mode = SystemMode::MenuClosing;
    return Outcome::Select;
}

// Undoes StartAuto and also shows all windows, which StopSkip does not do. The input clear keeps
// the stopping click, if still held, from acting in the next frame of play.
Outcome StopAuto(const SystemCommandCall& c) {
    c.main.Mode = SystemMode::Play;
    g_systemUi.AutoModeFlag = 0;
    RequestInputClear();
    c.main.ClearFocus();
    ShowAllWindows();
    return Outcome::Select;
}

Outcome StopSkip(const SystemCommandCall& c) {
    c.main.Mode = SystemMode::Play;
    g_systemUi.SkipModeFlag = 0;
    RequestInputClear();
    c.main.ClearFocus();
    return Outcome::Select;
}

}  // namespace

// Ties each button id to its handler. Handlers shared by several ids, such as OpenSaveOrLoadList,
// tell them apart by the id in the call, while the pins are told apart by their template argument.
void RegisterPlayCommands(SystemCommandTable& t) {
    Register(t, Id::PinControlBar, &TogglePin<kControlPin>);
    Register(t, Id::HideWindows, &HideWindows);
    Register(t, Id::ReplayVoice, &ReplayVoice);
    Register(t, Id::BackStep, &BackStep);
    Register(t, Id::OpenBacklog, &OpenBacklog);
    Register(t, Id::AutoMode, &StartAuto);
    Register(t, Id::SkipMode, &StartSkip);
    Register(t, Id::JumpNextChoice, &JumpNextChoice);
    Register(t, Id::OpenSaveMenu, &OpenSaveOrLoadList);
    Register(t, Id::OpenLoadMenu, &OpenSaveOrLoadList);
    Register(t, Id::OpenConfigMenu, &OpenConfig);
    Register(t, Id::PinSaveBar, &TogglePin<kSavePin>);
    Register(t, Id::ReturnToTitle, &ReturnToTitle);
    Register(t, Id::ExitGame, &ExitGame);
    Register(t, Id::CloseMenu, &CloseMenu);
    Register(t, Id::PinAutoBar, &TogglePin<kAutoPin>);
    Register(t, Id::StopAuto, &StopAuto);
    Register(t, Id::PinSkipBar, &TogglePin<kSkipPin>);
    Register(t, Id::StopSkip, &StopSkip);
}
