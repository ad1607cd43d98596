// The script's door to the configuration menu: it opens the menu and waits
// until the player closes it, whatever arguments it is handed; under quick
// skip it opens nothing and does not stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_call.h"
#include "core/definition_tables.h"
#include "core/system_button_table.h"
#include "message_world.h"
#include "sysui/system_ui_state.h"
#include "sysui/widgets/system_button_registry.h"

namespace {

using S = ScriptCommand;

// Gives the menu a button table of its own: FixedCount default entries stand in for the shared
// table during a test, and the saved table comes back afterwards. The registry is reset after each
// swap, and the base fixture is set up first and torn down last.
class MenuCommandsTest : public MessageWorld {
protected:
    void SetUp() override {
        MessageWorld::SetUp();
        savedTable_ = SystemButtonTable;
        SystemButtonTable.assign(SystemButtonId::FixedCount, SystemButtonDef{});
        ResetSystemButtonRegistry();
    }
    void TearDown() override {
        SystemButtonTable = savedTable_;
        ResetSystemButtonRegistry();
        MessageWorld::TearDown();
    }

    std::vector<SystemButtonDef> savedTable_;
};

TEST_F(MenuCommandsTest, TheConfigMenuOpensAndTheScriptWaitsWhateverTheArguments) {
    ForEachOddArgument({static_cast<int32_t>(S::OpenConfigMenu)}, [&](int32_t, int32_t v, const std::string& t) {
        CMain& m = *g_pMain;
        for (const bool skipping : {false, true}) {
            SCOPED_TRACE(skipping ? "under quick skip" : "in play");
            QuickSkipActive = skipping ? 1 : 0;
            m.Mode = SystemMode::Play;
            m.SetWait(WaitState::Run);
            // Thirteen integers and thirteen strings go with each mask: no bit set, the thirteen
            // low bits (0x1FFF), or the lowest bit alone.
            for (const uint32_t mask : {0u, 0x1FFFu, 1u}) {
                EXPECT_EQ(RunWith(S::OpenConfigMenu, std::vector<int32_t>(13, v), std::vector<std::string>(13, t), mask),
                          0);
                g_pObjectManager->CommitNew();
                if (skipping) {
                    EXPECT_FALSE(g_systemUi.ConfigMenuHandle);
                    EXPECT_EQ(g_systemUi.SystemMenuType, SystemMenu::None);
                    EXPECT_EQ(m.Wait, WaitState::Run);
                    EXPECT_EQ(m.Mode, SystemMode::Play);
                    // Nothing opened, so there is nothing to close, and the wait and mode still
                    // stand as set before this loop.
                    continue;
                }
                EXPECT_TRUE(g_systemUi.ConfigMenuHandle);
                EXPECT_EQ(g_systemUi.SystemMenuType, SystemMenu::Config);
                EXPECT_EQ(m.Wait, WaitState::SystemMenu);
                EXPECT_EQ(m.Mode, SystemMode::MenuOpening);
                EXPECT_EQ(m.MenuFromScript, 1);
                m.CloseSystemMenu();
                EXPECT_FALSE(g_systemUi.ConfigMenuHandle);
                m.Mode = SystemMode::Play;
                m.SetWait(WaitState::Run);
                // Closing empties the handle at once, but the objects are updated and deleted by
                // frames, so forty of them run before the next mask opens a menu again.
                for (int i = 0; i < 40; ++i) Frame();
            }
        }
        // The skipping pass comes last and leaves the global flag at 1, so it is cleared for
        // whatever runs next.
        QuickSkipActive = 0;
    });
}

}  // namespace
