// The commands of the buttons that act by their group or kind: a backlog
// record's jump and its voice, the text-colour groups, the voice switches,
// the system voice's characters, the mascots, and every radio, toggle and
// slider by the setting it edits.
#include <algorithm>
#include <cstdint>

#include "app/main.h"
#include "app/main_window.h"
#include "app/screen_mode.h"
#include "audio/system_sounds.h"
#include "audio/wave_manager.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/text_color_groups.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "platform/window.h"
#include "script/rewind_history.h"
#include "sysui/commands/command_helpers.h"
#include "sysui/dialogs/check_window.h"
#include "sysui/overlays/mascot.h"
#include "sysui/overlays/mouse_cursor.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/button_setting.h"
#include "text/backlog.h"
#include "text/backlog_entry_button.h"
#include "text/backlog_voice_button.h"
#include "text/message_handles.h"
#include "text/string_object.h"

namespace {

using Id = SystemButtonId;
using K = SystemCommandKind;
using Outcome = SystemCommandOutcome;

// The configuration labels of the text-colour groups follow the fixed ones.
constexpr int32_t kFirstColourLabel = 17;
// The system voice a newly chosen character says.
constexpr int32_t kChosenVoice = 0;
// Slider states of the system input: moved by the pointer, or by the keys
// while pad A is held.
constexpr int32_t kSliderByPointer = 1, kSliderByKeys = 2;

// The buttons whose setting has side effects beyond the value.
constexpr int32_t kQuickScreenModes[2] = {46, 48}, kScreenModes[2] = {88, 90};
constexpr int32_t kGlyphStyles[2] = {191, 203}, kCursorTypes[2] = {118, 122};
constexpr int32_t kClipCursorToggle = 113, kAltFrameToggle = 209, kCharColourToggle = 210;
constexpr int32_t kVoiceWaitSliders[2] = {53, 220};

bool InRange(int32_t id, const int32_t (&range)[2]) { return id >= range[0] && id <= range[1]; }

const SystemButtonDef* DefinitionOf(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= SystemButtonTable.size()) return nullptr;
    return &SystemButtonTable[static_cast<size_t>(id)];
}

int32_t* SettingOf(int32_t id) {
    const SystemButtonDef* def = DefinitionOf(id);
    return def ? ButtonSetting(def->setting) : nullptr;
}

int32_t ValueOf(int32_t id) {
    const SystemButtonDef* def = DefinitionOf(id);
    return def ? def->value : 0;
}

// A thing the player unlocks by a system flag: no flag, a button without a
// value, or the flag set.
bool Unlocked(int32_t flag, int32_t buttonValue) {
    if (flag < 0 || buttonValue < 0) return true;
    const auto& flags = g_userVectors.SystemFlags;
    return static_cast<size_t>(flag) < flags.size() && flags[static_cast<size_t>(flag)] != 0;
}

Outcome BacklogJump(const SystemCommandCall& c) {
    const auto* entry = dynamic_cast<const CBackLog*>(&c.button);
    if (!entry) return Outcome::Select;
    c.main.BacklogJumpTarget = {entry->SnapshotId(), entry->CommandCounter()};
    if (entry->SnapshotId() < 0) return Refuse("ここには戻れません");
    if (!HasRewindSnapshot(entry->SnapshotId())) return Refuse("これ以上戻れません");
    AskConfirmation(ConfirmKind::BacklogJump, ConfirmAction::BacklogJump);
    return Outcome::Select;
}

Outcome BacklogVoice(const SystemCommandCall& c) {
    auto* voice = dynamic_cast<CBackLogVoice*>(&c.button);
    if (!voice || !voice->HasVoice()) return Outcome::Fail;
    voice->PlayVoice();
    return Outcome::Select;
}

Outcome StartSlider(const SystemCommandCall& c) {
    c.main.SliderState = (g_inputState.pad0Repeat & PadButtonBits::A) ? kSliderByKeys : kSliderByPointer;
    if (InRange(c.id, kVoiceWaitSliders) && g_pWaveManager) g_pWaveManager->Flush();
    return Outcome::Select;
}

Outcome TextColour(const SystemCommandCall& c) {
    const int32_t group = (c.id - FirstColourButtonId) / 4;
    c.main.ConfigChanged = 1;
    if (!(c.button.GetKind() & ButtonKind::ConfigRadio)) return StartSlider(c);
    ResetTextColorGroup(group);
    RefreshConfigLabel(kFirstColourLabel + group);
    return Outcome::Select;
}

// Both buttons of a switch flip the same entry.
Outcome VoiceSwitch(const SystemCommandCall& c) {
    if (int32_t* setting = SettingOf(c.id)) Toggle(*setting);
    return Outcome::Select;
}

Outcome SystemVoice(const SystemCommandCall& c) {
    const auto rows = static_cast<int32_t>(SystemVoiceTable.size());
    if (rows <= 0) return Outcome::Select;
    const SystemVoiceDef& row = SystemVoiceTable[static_cast<size_t>((c.id - FirstSystemVoiceButtonId) % rows)];
    const int32_t value = ValueOf(c.id);
    if (!Unlocked(row.unlockFlag, value)) return Refuse("クリアしないと使用できません");
    g_settings[SettingId::SystemVoiceChar] = value;
    PlaySystemVoice(kChosenVoice, -1);
    return Outcome::Select;
}

// --- Mascots ---------------------------------------------------------------

int32_t& ChoiceOf(int32_t slot) { return g_settings[SettingId::MascotChoice + slot]; }

// The slot shows that entry (-1 none).
void PutMascot(int32_t slot, int32_t entry) {
    ChoiceOf(slot) = entry;
    if (CMascot* mascot = CMascot::InSlot(slot)) {
        mascot->SetEntry(entry);
        mascot->Refresh();
    }
}

void SwapSlots(int32_t a, int32_t b) {
    if (CMascot::InSlot(a) && CMascot::InSlot(b)) {
        CMascot::Swap(a, b);
    } else {
        std::swap(ChoiceOf(a), ChoiceOf(b));
        std::swap(g_settings[SettingId::MascotX + a], g_settings[SettingId::MascotX + b]);
    }
}

int32_t* SwitchOf(int32_t entry) {
    auto& switches = g_userVectors.MascotSwitch;
    return entry >= 0 && static_cast<size_t>(entry) < switches.size() ? &switches[static_cast<size_t>(entry)] : nullptr;
}

Outcome Mascot(const SystemCommandCall& c) {
    const auto rows = static_cast<int32_t>(MascotTable.size());
    const int32_t slots = CMascot::SlotCount();
    if (rows <= 0) return Outcome::Select;
    const int32_t m = (c.id - FirstMascotButtonId) % rows;
    int32_t* shown = SwitchOf(m);
    if (!shown) return Outcome::Select;
    if (*shown != 0) {
        for (int32_t s = 0; s < slots; ++s) {
            if (ChoiceOf(s) != m) continue;
            PutMascot(s, -1);
            break;
        }
        *shown = 0;
        return Outcome::Select;
    }
    if (!Unlocked(MascotTable[static_cast<size_t>(m)].value1, ValueOf(c.id))) return Refuse("クリアしないと使用できません");
    if (slots <= 0) return Outcome::Select;
    for (int32_t s = 0; s < slots; ++s) {
        if (ChoiceOf(s) >= 0) continue;
        PutMascot(s, m);
        *shown = 1;
        return Outcome::Select;
    }
    // Every slot is taken: the others move up one slot and the one that
    // falls into the last slot gives way.
    const int32_t last = slots - 1;
    SwapSlots(last, 0);
    if (slots >= 2) SwapSlots(last, last - 1);
    if (int32_t* leaving = SwitchOf(ChoiceOf(last))) *leaving = 0;
    PutMascot(last, m);
    *shown = 1;
    return Outcome::Select;
}

// --- Radios, toggles and sliders --------------------------------------------

void ApplyNewScreenMode(int32_t* setting, int32_t value) {
    if (g_settings[SettingId::ScreenMode] == kScreenModeWindow && g_pMainWindow && g_pMainWindow->GetWindow()) {
        const platform::Rect r = g_pMainWindow->GetWindow()->GetWindowRect();
        g_userSettings.WindowPosition = {r.left, r.top};
    }
    *setting = value;
    if (value != kScreenModeWindow) g_userSettings.LastWindowedMode = value;
    ApplyScreenMode();
}

// An already chosen radio changes nothing, not even the screen mode.
Outcome Radio(const SystemCommandCall& c) {
    int32_t* setting = SettingOf(c.id);
    const int32_t value = ValueOf(c.id);
    if (!setting || *setting == value) return Outcome::Select;
    if (InRange(c.id, kQuickScreenModes) || InRange(c.id, kScreenModes)) {
        ApplyNewScreenMode(setting, value);
    } else {
        *setting = value;
    }
    if (InRange(c.id, kGlyphStyles)) {
        RefreshConfigLabels();
        if (CObject* chip = g_systemUi.HelpChipHandle.Get()) chip->Refresh();
        c.main.ConfigChanged = 1;
    }
    if (InRange(c.id, kCursorTypes)) {
        if (CObject* cursor = MouseCursorHandle.Get()) cursor->SetNumber(g_settings[SettingId::CursorType]);
    }
    return Outcome::Select;
}

// The name stays hidden while the alternate frame that leaves it out is up.
void ShowOrHideName() {
    auto* name = static_cast<CString*>(g_messageHandles.nameText.Get());
    if (!name) return;
    const CObject* window = g_messageHandles.window.Get();
    const bool hide = window && window->state == 2 && window->number == 1 &&
                      g_settings[SettingId::AltWindowFrame] != 0 && g_gameDef.NameInAltFrame == 0;
    name->SetHidden(hide);
}

Outcome ToggleSetting(const SystemCommandCall& c) {
    int32_t* setting = SettingOf(c.id);
    if (!setting) return Outcome::Select;
    *setting = *setting == 0 ? 1 : 0;
    switch (c.id) {
        case kClipCursorToggle: ClipCursorToGame(g_settings[SettingId::ScreenMode] != kScreenModeWindow); break;
        case kAltFrameToggle: ShowOrHideName(); break;
        case kCharColourToggle: c.main.ConfigChanged = 1; break;
        default: break;
    }
    return Outcome::Select;
}

}  // namespace

void RegisterGroupCommands(SystemCommandTable& t) {
    Register(t, K::BacklogJump, &BacklogJump);
    Register(t, K::BacklogVoice, &BacklogVoice);
    Register(t, K::TextColour, &TextColour);
    Register(t, K::VoiceSwitch, &VoiceSwitch);
    Register(t, K::SystemVoice, &SystemVoice);
    Register(t, K::Mascot, &Mascot);
    Register(t, K::Radio, &Radio);
    Register(t, K::Toggle, &ToggleSetting);
    Register(t, K::Slider, &StartSlider);
}
