/*
 * Shows one line of notice at a time, in one of three colours, through a handle in g_systemUi; a
 * new notice closes the one before it.
 */
#include "core/game_definition.h"
#include "core/user_settings.h"
#include "scene/object_manager.h"
#include "sysui/overlays/info_message.h"
#include "sysui/system_ui.h"

namespace {

// The colours of the three kinds of notice.
constexpr size_t kResultColour = 16, kPromptColour = 17, kRefusalColour = 18;

}  // namespace

void ShowInfoMessage(std::string_view text, int32_t colourKind, int32_t flag) {
    CloseInfoMessage();
    if (text.empty() || g_settings[SettingId::InfoMessages] == 0 || !g_pObjectManager) return;
    // A nonzero flag outranks colourKind, which decides between the other two colours only when
    // the flag is 0.
    const size_t colour = flag != 0 ? kRefusalColour : colourKind != 0 ? kPromptColour : kResultColour;
    g_systemUi.InfoMessageHandle =
        g_pObjectManager->Add(new CInfoMessage(text, static_cast<Pixel32>(UIColors[colour]), false));
}

void CloseInfoMessage() {
    if (CObject* line = g_systemUi.InfoMessageHandle.Get()) line->Close();
    g_systemUi.InfoMessageHandle.Reset();
}
