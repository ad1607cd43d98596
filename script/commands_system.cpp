// The definition set of the player's system, ending and resetting the game,
// random numbers and the clock, page waits, the loading animation and the
// information line, the switches scripts keep in the game state, input
// queries, play modes and quick skip.
#include "platform/clock.h"

#include "app/input_poll.h"
#include "app/main.h"
#include "app/settings_helpers.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/random_seed.h"
#include "core/time_word.h"
#include "platform/message_pump.h"
#include "script/command_table.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/replay_log.h"
#include "script/rewind_history.h"
#include "sysui/overlays/mouse_cursor.h"
#include "sysui/system_ui.h"

namespace {

using S = ScriptCommand;
GameState& State() { return g_gameState; }

// The player's system built from another definition record: 1 when the set
// was switched.
int32_t LoadSystemData(const CommandCall& c) { return LoadSystem(c.s[0]) ? 1 : 0; }

// A new play: nothing of the old one can be read again or gone back to.
int32_t ResetGame(const CommandCall&) {
    if (g_pMain) g_pMain->Reset();
    ClearBacklog();
    ClearHistory();
    return 0;
}

int32_t ExitGame(const CommandCall& c) {
    if (c.a[0] != 0 && g_pMain) {
        const ScriptEntry& exit = g_gameDef.ScriptEntries[1];
        if (!exit.Script.empty() && g_pMain->LoadScriptFile(exit.Script, exit.Label)) {
            g_pMain->SetWait(WaitState::Run);
            g_pMain->Mode = SystemMode::Play;
            return 0;
        }
    }
    platform::GetMessagePump().PostQuitMessage(0);
    return 0;
}

int32_t Random(const CommandCall& c) {
    if (c.a[0] <= 0) return 0;
    return LogReplayValue(NextRandom() % c.a[0]);
}

int32_t PageWait(const CommandCall& c) {
    if (QuickSkipActive || !g_pMain) return 0;
    CMain& m = *g_pMain;
    const int32_t frames = ScriptFrames(c.a[0]);
    // Without a time the page waits for a click; the message logic ends that
    // wait, and it ends at once while no message text is on the page. The
    // time wait's parameters are written either way.
    m.SetWait(WaitState::Time, {.kind = c.a[1], .number = frames});
    if (frames <= 0) m.SetWait(WaitState::Click);
    m.AutoWaitFrames = 0;
    return 0;
}

// Before long work of the script's own: the loading animation runs until the
// next drawn frame, when the player wants it.
int32_t ShowLoading(const CommandCall&) {
    StartLoadingThread();
    return 0;
}

// A notice of the script's in the information line; a1 marks it as a
// refusal. An empty text only closes the line shown. A quick skip shows
// nothing on its way.
int32_t InfoMessage(const CommandCall& c) {
    if (!QuickSkipActive) ShowInfoMessage(c.s[0], 0, c.a[1] != 0 ? 1 : 0);
    return 0;
}

int32_t EnableEffectSpeed(const CommandCall&) {
    State().FixedEffectSpeed = 0;
    return 0;
}

int32_t DisableEffectSpeed(const CommandCall&) {
    State().FixedEffectSpeed = 1;
    return 0;
}

int32_t GetDateTime(const CommandCall& c) {
    const platform::CalendarTime t = platform::GetClock().Now();
    const int32_t parts[6] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    for (int i = 0; i < 6; ++i) {
        const int32_t variable = c.a[static_cast<size_t>(i)];
        if (variable < 0) continue;
        const int32_t value = LogReplayValue(parts[i]);
        if (variable < kGameVariableCount) State().GameVariables[variable] = value;
    }
    return 0;
}

int32_t DebugPrint(const CommandCall&) { return 0; }

template <uint8_t GameState::*Field, uint8_t Value>
int32_t SetSwitch(const CommandCall&) {
    State().*Field = Value;
    return 0;
}

int32_t DisableSaveLoad(const CommandCall& c) {
    SetFieldText(State().SaveLoadDisabledText, c.s[0]);
    State().SaveLoadDisabled = 1;
    return 0;
}

int32_t DisableTitleReturn(const CommandCall& c) {
    SetFieldText(State().TitleDisabledText, c.s[0]);
    State().TitleDisabled = 1;
    return 0;
}

int32_t GetStringChar(const CommandCall& c) {
    const auto at = static_cast<uint32_t>(c.a[1]);
    return at < c.s[0].size() ? static_cast<uint8_t>(c.s[0][at]) : 0;
}

int32_t ShowMouseCursor(const CommandCall&) {
    if (CObject* cursor = MouseCursorHandle.Get()) cursor->Show();
    return 0;
}

int32_t HideMouseCursor(const CommandCall&) {
    if (CObject* cursor = MouseCursorHandle.Get()) cursor->Hide();
    return 0;
}

int32_t SetCancelLabel(const CommandCall& c) {
    State().CancelLabelActive = 1;
    State().CancelLabel = c.a[0];
    State().CancelOnDecide = c.a[1] != 0;
    return 0;
}

int32_t IsMouseMode(const CommandCall&) { return g_inputState.mouseActive ? 1 : 0; }
int32_t GetMouseX(const CommandCall&) { return IsMouseInScreen() ? g_inputState.mouseX : -1; }
int32_t GetMouseY(const CommandCall&) { return IsMouseInScreen() ? g_inputState.mouseY : -1; }

int32_t GetMouseClick(const CommandCall& c) {
    const InputState& in = g_inputState;
    const uint8_t states[3] = {in.mouseLeft, in.mouseRight, in.mouseMiddle};
    if (c.a[0] < 0 || c.a[0] > 2) return 0;
    return (states[c.a[0]] & MouseButtonState::Pressed) ? 1 : 0;
}

int32_t SetSaveEvent(const CommandCall& c) {
    State().SaveEventIndex = c.a[0];
    return 0;
}

int32_t GetSaveEvent(const CommandCall&) { return State().SaveEventIndex; }

const EventDef* FindEvent(int32_t number) {
    if (number < 0 || static_cast<size_t>(number) >= EventTable.size()) return nullptr;
    return &EventTable[static_cast<size_t>(number)];
}

int32_t GetEventValue(const CommandCall& c) {
    const EventDef* e = FindEvent(c.a[0]);
    return e ? e->value : 0;
}

int32_t GetEventChara(const CommandCall& c) {
    const EventDef* e = FindEvent(c.a[0]);
    if (!e || c.a[1] < 0 || static_cast<size_t>(c.a[1]) >= e->characters.size()) return 0;
    return e->characters[static_cast<size_t>(c.a[1])];
}

int32_t SetSaveSubTitle(const CommandCall& c) {
    SetFieldText(State().SaveSubTitle, c.s[0]);
    return 0;
}

template <SystemMode Stopped>
int32_t StopMode(const CommandCall&) {
    if (g_pMain && SystemModeMask(Stopped).Has(g_pMain->Mode)) g_pMain->Mode = SystemMode::Play;
    return 0;
}

int32_t QuickSkipStop(const CommandCall& c) {
    if (!QuickSkipActive || ReplayingValues || !g_pMain) return 0;
    QuickSkipActive = 0;
    g_pMain->CurrentSaveNumber = -98;
    g_pMain->ResultText = c.s[0];
    return 0;
}

int32_t IsFastForward(const CommandCall&) { return LogReplayValue(SkipLevel == kMaxSkipLevel ? 1 : 0); }
int32_t IsQuickSkip(const CommandCall&) { return LogReplayValue(QuickSkipActive ? 1 : 0); }

}  // namespace

void RegisterSystemCommands(CommandTable& t) {
    Register(t, S::LoadSystem, &LoadSystemData);
    Register(t, S::ResetGame, &ResetGame);
    Register(t, S::ExitGame, &ExitGame);
    Register(t, S::Random, &Random);
    Register(t, S::PageWait, &PageWait);
    Register(t, S::ShowLoading, &ShowLoading);
    Register(t, S::InfoMessage, &InfoMessage);
    Register(t, S::EnableEffectSpeed, &EnableEffectSpeed);
    Register(t, S::DisableEffectSpeed, &DisableEffectSpeed);
    Register(t, S::GetDateTime, &GetDateTime);
    Register(t, S::DebugPrint, &DebugPrint);
    Register(t, S::EnableSystemMenu, &SetSwitch<&GameState::SystemMenuEnabled, 1>);
    Register(t, S::DisableSystemMenu, &SetSwitch<&GameState::SystemMenuEnabled, 0>);
    Register(t, S::EnableSaveLoad, &SetSwitch<&GameState::SaveLoadDisabled, 0>);
    Register(t, S::DisableSaveLoad, &DisableSaveLoad);
    Register(t, S::EnableTitleReturn, &SetSwitch<&GameState::TitleDisabled, 0>);
    Register(t, S::DisableTitleReturn, &DisableTitleReturn);
    Register(t, S::GetStringChar, &GetStringChar);
    Register(t, S::ShowMouseCursor, &ShowMouseCursor);
    Register(t, S::HideMouseCursor, &HideMouseCursor);
    Register(t, S::ClearCancelLabel, &SetSwitch<&GameState::CancelLabelActive, 0>);
    Register(t, S::SetCancelLabel, &SetCancelLabel);
    Register(t, S::IsMouseMode, &IsMouseMode);
    Register(t, S::GetMouseX, &GetMouseX);
    Register(t, S::GetMouseY, &GetMouseY);
    Register(t, S::GetMouseClick, &GetMouseClick);
    Register(t, S::SetSaveEvent, &SetSaveEvent);
    Register(t, S::GetSaveEvent, &GetSaveEvent);
    Register(t, S::GetEventValue, &GetEventValue);
    Register(t, S::GetEventChara, &GetEventChara);
    Register(t, S::SetSaveSubTitle, &SetSaveSubTitle);
    Register(t, S::DisableReadAll, &SetSwitch<&GameState::AllLinesRead, 0>);
    Register(t, S::EnableReadAll, &SetSwitch<&GameState::AllLinesRead, 1>);
    Register(t, S::EnableSkip, &SetSwitch<&GameState::SkipDisabled, 0>);
    Register(t, S::DisableSkip, &SetSwitch<&GameState::SkipDisabled, 1>);
    Register(t, S::StopAutoMode, &StopMode<SystemMode::Auto>);
    Register(t, S::StopSkipMode, &StopMode<SystemMode::Skip>);
    Register(t, S::QuickSkipStop, &QuickSkipStop);
    Register(t, S::IsFastForward, &IsFastForward);
    Register(t, S::IsQuickSkip, &IsQuickSkip);
}
