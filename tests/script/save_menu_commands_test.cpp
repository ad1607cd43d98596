// The script's save list, load list and direct save: what each leaves for
// every kind of argument, the mark a save from the script's list puts in the
// saved block only, and the auto-save a damaged save does not get.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "core/file.h"
#include "core/player_settings.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "platform/host_path.h"
#include "script/game_state.h"
#include "script/save_file.h"
#include "script/save_files.h"
#include "script/save_header.h"
#include "script/wait_state.h"
#include "sysui/menus/save_menu_manager.h"
#include "sysui/system_ui.h"
#include "command_call.h"
#include "script_world.h"

namespace {

using S = ScriptCommand;

class SaveMenuCommandsTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        UseUserFolder();
        for (int32_t t = 0; t < 3; ++t) g_settings[SettingId::AutoSaveTrigger + t] = 1;
        g_systemUi = SystemUiState{};
        g_systemUi.SaveMenuManagerHandle = g_pObjectManager->Add(new CSaveMenuManager(-1, 0));
    }
    void TearDown() override {
        g_systemUi = SystemUiState{};
        ScriptWorld::TearDown();
    }

    const CSaveMenuManager& List() {
        return *static_cast<const CSaveMenuManager*>(g_systemUi.SaveMenuManagerHandle.Get());
    }
    std::filesystem::path SavePath(int32_t n) const { return platform::ToHostPath(SaveFilePath(n)); }
    // The game-state block of a save as a load would find it.
    std::unique_ptr<SaveFile> ReadBack(int32_t n) {
        auto save = std::make_unique<SaveFile>();
        CFile file;
        EXPECT_TRUE(file.Open(SaveFilePath(n), FileMode::Read));
        EXPECT_TRUE(ReadSaveFile(file, *save, PlayerSaveFileLimits()));
        return save;
    }

};

// The lists open whatever the arguments say; the save list clears and
// later marks only a variable that exists, and the script waits for the
// list either way.
TEST_F(SaveMenuCommandsTest, TheListsOpenForEveryArgumentAndMarkOnlyARealVariable) {
    struct Case {
        const char* name;
        S id;
        int32_t a0;
        std::string text;
        int32_t menu;
        int32_t marked;
    };
    const Case cases[] = {
        {"save list, all zero", S::OpenSaveMenu, 0, "", SystemMenu::SaveList, 0},
        {"save list, variable 5", S::OpenSaveMenu, 5, "", SystemMenu::SaveList, 5},
        {"save list, the last variable", S::OpenSaveMenu, kGameVariableCount - 1, "", SystemMenu::SaveList,
         kGameVariableCount - 1},
        {"save list, one past the variables", S::OpenSaveMenu, kGameVariableCount, "", SystemMenu::SaveList, -1},
        {"save list, none", S::OpenSaveMenu, -1, "", SystemMenu::SaveList, -1},
        {"save list, not given", S::OpenSaveMenu, 99999, "", SystemMenu::SaveList, -1},
        {"save list, INT32_MIN", S::OpenSaveMenu, INT32_MIN, "", SystemMenu::SaveList, -1},
        {"save list, INT32_MAX and a text", S::OpenSaveMenu, INT32_MAX, "\x81\x40@@\n", SystemMenu::SaveList, -1},
        {"load list, all zero", S::OpenLoadMenu, 0, "", SystemMenu::LoadList, -1},
        {"load list, INT32_MIN", S::OpenLoadMenu, INT32_MIN, "\xFF", SystemMenu::LoadList, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_pMain->CloseSystemMenu();
        for (int32_t& v : g_gameState.GameVariables) v = 7;
        g_pMain->SetWait(WaitState::Run);
        EXPECT_EQ(CallBody(c.id, {c.a0}, {c.text}), 0);
        EXPECT_EQ(g_systemUi.SystemMenuType, c.menu);
        EXPECT_EQ(g_pMain->Mode, SystemMode::MenuOpening);
        EXPECT_EQ(g_pMain->Wait, WaitState::SystemMenu);
        EXPECT_EQ(g_pMain->MenuFromScript, 1);
        EXPECT_EQ(List().MarkedVariable(), c.marked);
        for (int32_t v = 0; v < kGameVariableCount; ++v) {
            ASSERT_EQ(g_gameState.GameVariables[v], v == c.marked ? 0 : 7) << "variable " << v;
        }
    }
}

TEST_F(SaveMenuCommandsTest, SaveWritesOnlyASaveNumber) {
    struct Case {
        int32_t a0;
        bool written;
    };
    for (const Case& c : {Case{0, true}, Case{98, true}, Case{118, true}, Case{-1, false}, Case{119, false},
                          Case{99999, false}, Case{INT32_MIN, false}, Case{INT32_MAX, false}}) {
        SCOPED_TRACE(c.a0);
        EXPECT_EQ(CallBody(S::Save, {c.a0}, {"\x82\xA0"}), 0);
        if (c.written) {
            EXPECT_EQ(ReadSaveHeader(c.a0, nullptr, nullptr, nullptr), 1);
        }
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path() / "Save")) {
        files += entry.path().filename().string().rfind("Save", 0) == 0 ? 1 : 0;
    }
    // Save 0 was new, so nothing went into the ring: slots 1, 99 and 119.
    EXPECT_EQ(files, 3u);
}

// A replay under quick skip shows no list and writes no save; the variable
// is still cleared, as the play did when it ran there.
TEST_F(SaveMenuCommandsTest, QuickSkipOpensNothingAndWritesNothing) {
    QuickSkipActive = 1;
    g_gameState.GameVariables[5] = 7;
    g_pMain->SetWait(WaitState::Run);
    CallBody(S::OpenSaveMenu, {5});
    CallBody(S::OpenLoadMenu, {});
    CallBody(S::Save, {0});
    QuickSkipActive = 0;
    EXPECT_EQ(g_gameState.GameVariables[5], 0);
    EXPECT_EQ(g_systemUi.SystemMenuType, SystemMenu::None);
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
    EXPECT_EQ(ReadSaveHeader(0, nullptr, nullptr, nullptr), -1);
}

// The mark is the saved block's alone: the running play keeps 0, the file
// holds 1; once the list closes, saves carry no mark.
TEST_F(SaveMenuCommandsTest, ASaveFromTheScriptsListMarksItsVariableInTheFileOnly) {
    CallBody(S::OpenSaveMenu, {5});
    ASSERT_TRUE(g_pMain->WriteSave(3));
    EXPECT_EQ(g_gameState.GameVariables[5], 0);
    EXPECT_EQ(ReadBack(3)->state->GameVariables[5], 1);
    g_pMain->CloseSystemMenu();
    ASSERT_TRUE(g_pMain->WriteSave(4));
    EXPECT_EQ(ReadBack(4)->state->GameVariables[5], 0);
}

// A good save about to be overwritten goes into the ring first; a damaged
// one is not worth a place there.
TEST_F(SaveMenuCommandsTest, OverwritingADamagedSaveKeepsTheRingAsItWas) {
    std::ofstream(SavePath(2), std::ios::binary) << "not a save";
    ASSERT_TRUE(g_pMain->WriteSave(2));
    EXPECT_FALSE(std::filesystem::exists(SavePath(kFirstAutoSave)));
    EXPECT_EQ(ReadSaveHeader(2, nullptr, nullptr, nullptr), 1);
    ASSERT_TRUE(g_pMain->WriteSave(2));
    EXPECT_EQ(ReadSaveHeader(kFirstAutoSave, nullptr, nullptr, nullptr), 1) << "the good save went into the ring";
}

}  // namespace
