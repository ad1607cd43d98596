// The script's loading animation and its notices in the information line.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <string>
#include <vector>

#include "command_call.h"
#include "core/game_definition.h"
#include "core/user_settings.h"
#include "message_world.h"
#include "sysui/overlays/loading_thread.h"
#include "sysui/system_ui.h"
#include "sysui/system_ui_state.h"
#include "text/string_object.h"

namespace {

using S = ScriptCommand;

class OverlayCommandsTest : public MessageWorld {
protected:
    void SetUp() override {
        MessageWorld::SetUp();
        savedColours_ = UIColors;
        for (size_t i = 0; i < UIColors.size(); ++i) UIColors[i] = static_cast<int32_t>(0x010101 * (i + 1));
    }
    void TearDown() override {
        delete g_pLoadingThread;
        g_pLoadingThread = nullptr;
        UIColors = savedColours_;
        MessageWorld::TearDown();
    }

    // The colour of the line's text; 0 without a line.
    static Pixel32 LineColour() {
        CObject* line = g_systemUi.InfoMessageHandle.Get();
        if (!line || line->children.empty() || !line->children[0]) return 0;
        return static_cast<CString*>(line->children[0].Get())->GetLayout().colour;
    }

    std::array<int32_t, 21> savedColours_{};
};

// With every odd argument a script could pass: ShowLoading starts the
// animation when the player wants it, InfoMessage shows its text (a refusal
// when a1 is not 0) unless the text is empty, the player wants no notices or
// a quick skip runs; nothing crashes, hangs or reads out of bounds (the
// sanitizer build runs this too).
TEST_F(OverlayCommandsTest, TheLoadingAndNoticeCommandsSurviveOddArguments) {
    ForEachOddArgument({6, 95}, [&](int32_t id, int32_t v, const std::string& t) {
        g_settings[SettingId::LoadingIcon] = v == 99999 ? 0 : 1;
        g_settings[SettingId::InfoMessages] = v == INT32_MIN ? 0 : 1;
        QuickSkipActive = v == -1 ? 1 : 0;
        // Integers only, texts only, and a text in the first or the second
        // place among integers.
        for (const uint32_t mask : {0u, 0x1FFFu, 1u, 2u}) {
            CloseInfoMessage();
            EXPECT_EQ(RunWith(static_cast<S>(id), std::vector<int32_t>(13, v), std::vector<std::string>(13, t), mask),
                      0);
            g_pObjectManager->CommitNew();
            if (id == 6) {
                EXPECT_EQ(g_pLoadingThread != nullptr, g_settings[SettingId::LoadingIcon] != 0);
                delete g_pLoadingThread;
                g_pLoadingThread = nullptr;
                continue;
            }
            // A text argument arrives as its index among the texts too.
            const std::string text = (mask & 1u) ? t : std::string();
            const int32_t a1 = (mask & 2u) ? std::popcount(mask & 1u) : v;
            const bool shown = !text.empty() && g_settings[SettingId::InfoMessages] != 0 && !QuickSkipActive;
            EXPECT_EQ(static_cast<bool>(g_systemUi.InfoMessageHandle), shown);
            if (shown) {
                EXPECT_EQ(LineColour(), static_cast<Pixel32>(UIColors[a1 != 0 ? 18 : 16]));
            }
            Frame();
        }
        QuickSkipActive = 0;
    });
}

}  // namespace
