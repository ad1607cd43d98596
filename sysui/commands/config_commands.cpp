// The commands of the configuration menu that act by their own id: its page
// tabs and restore button, the default menu colour, the preview switch, the
// font chooser and the next and previous fonts, and the prompts that assign
// a key or a pad button.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/font_choice.h"
#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/game_definition.h"
#include "core/input.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "platform/cursor.h"
#include "platform/text_encoding.h"
#include "sysui/commands/command_helpers.h"
#include "sysui/dialogs/check_window.h"
#include "sysui/dialogs/message_box.h"
#include "sysui/menus/config_menu.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/scroll_bar.h"

namespace {

using Id = SystemButtonId;
using Outcome = SystemCommandOutcome;

constexpr int32_t kSelectSound = 1;
// The key-capture state a prompt starts: waiting for every key to be up.
constexpr int32_t kCaptureWaitsForRelease = 1;
// The label of the preview text, which the preview switch starts again.
constexpr int32_t kPreviewLabel = 0;

Outcome ShowConfigPage(const SystemCommandCall& c) {
    auto* menu = static_cast<CConfigMenu*>(g_systemUi.ConfigMenuHandle.Get());
    if (!menu) return Outcome::Select;
    const int32_t position = menu->PageOffset(c.id - Id::ConfigPage);
    g_userSettings.ConfigListScroll = position;
    if (auto* bar = static_cast<CScrollBar*>(g_systemUi.ScrollBarHandle.Get())) bar->SetPosition(position);
    menu->Refresh();
    return Outcome::Select;
}

Outcome RestoreDefaults(const SystemCommandCall&) {
    AskConfirmation(ConfirmKind::RestoreDefaults, ConfirmAction::RestoreDefaults);
    return Outcome::Select;
}

Outcome DefaultMenuColour(const SystemCommandCall&) {
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t id = SettingId::MenuBGColor + i;
        g_settings[id] = g_gameDef.DefaultSettings[static_cast<size_t>(id)];
    }
    return Outcome::Select;
}

Outcome TogglePreview(const SystemCommandCall&) {
    Toggle(g_settings[SettingId::ConfigTextPreview]);
    RefreshConfigLabel(kPreviewLabel);
    return Outcome::Select;
}

// The font chooser is modal over the main window; the system's cursor shows
// over it while the game's own cursor keeps it hidden.
Outcome ChooseFont(const SystemCommandCall& c) {
    PlaySystemSE(kSelectSound);
    platform::Cursor& cursor = platform::GetCursor();
    const bool hidden = cursor.ShowCount() < 0;
    if (hidden) cursor.Show(true);
    OpenFontDialog();
    if (hidden) cursor.Show(false);
    RequestInputClear();
    RefreshConfigLabels();
    c.main.ConfigChanged = 1;
    return Outcome::Silent;
}

std::string CurrentFontName() {
    const auto stored = g_userSettings.GetFontName();
    size_t n = 0;
    while (n < stored.size() && stored[n] != '\0') ++n;
    return std::string(stored.data(), n);
}

// The face after (or before) the current one in the faces found at start-up,
// going round; the game's own face when the current one is not among them.
std::string NeighbourFont(bool next) {
    const std::vector<std::string>& faces = g_fontNames;
    const std::string current = CurrentFontName();
    const size_t count = faces.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t i = next ? k : count - 1 - k;
        if (faces[i] != current) continue;
        if (next) return faces[i + 1 < count ? i + 1 : 0];
        return faces[i > 0 ? i - 1 : count - 1];
    }
    return g_gameDef.DefaultFontName;
}

Outcome StepFont(const SystemCommandCall& c) {
    const std::string font = NeighbourFont(c.id == Id::FontNext);
    g_userSettings.SetFontName(font.data(), font.size());
    RefreshConfigLabels();
    c.main.ConfigChanged = 1;
    return Outcome::Select;
}

// The prompts in id order, the keys of pad functions A to D, their joypad
// buttons, then the hot keys.
constexpr std::array<const char*, 15> kAssignPrompts = {
    "Ａボタンに割り当てるキーを押してください",     "Ｂボタンに割り当てるキーを押してください",
    "Ｃボタンに割り当てるキーを押してください",     "Ｄボタンに割り当てるキーを押してください",
    "Ａボタンに割り当てるボタンを押してください",   "Ｂボタンに割り当てるボタンを押してください",
    "Ｃボタンに割り当てるボタンを押してください",   "Ｄボタンに割り当てるボタンを押してください",
    "パニックモードに割り当てるキーを押してください", "高速モードに割り当てるキーを押してください",
    "画面保存に割り当てるキーを押してください",     "画面モード切替に割り当てるキーを押してください",
    "セーブメニューに割り当てるキーを押してください", "ロードメニューに割り当てるキーを押してください",
    "設定メニューに割り当てるキーを押してください",
};
constexpr const char* kAssignCancelLine = "@n（右クリック、ＥＳＣキーでキャンセル）";

bool IsPadAssignment(int32_t id) { return id >= Id::AssignPadA && id < Id::AssignPadA + 4; }

Outcome AskForKey(const SystemCommandCall& c) {
    const bool joypad = g_pInput && g_pInput->GetJoypadState();
    if (IsPadAssignment(c.id) && !joypad) return Refuse("ジョイパッドが無効になっています");
    CloseHelpChip();
    const std::string prompt = std::string(kAssignPrompts[static_cast<size_t>(c.id - Id::AssignKeyA)]) + kAssignCancelLine;
    OpenPromptBox(platform::Utf8ToCp932(prompt));
    c.main.KeyCaptureState = kCaptureWaitsForRelease;
    RequestInputClear();
    return Outcome::Select;
}

}  // namespace

void RegisterConfigCommands(SystemCommandTable& t) {
    for (int32_t page = 0; page < 4; ++page) Register(t, Id::ConfigPage + page, &ShowConfigPage);
    Register(t, Id::RestoreDefaults, &RestoreDefaults);
    Register(t, Id::DefaultMenuColour, &DefaultMenuColour);
    Register(t, Id::ToggleSetting118, &TogglePreview);
    Register(t, Id::FontDialog, &ChooseFont);
    Register(t, Id::FontPrevious, &StepFont);
    Register(t, Id::FontNext, &StepFont);
    for (int32_t id = Id::AssignKeyA; id <= Id::AssignKeyConfigMenu; ++id) Register(t, id, &AskForKey);
}
