#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/main.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "core/player_settings.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "graphics/memory_surface_manager.h"
#include "platform/folders.h"
#include "scene/anime_manager.h"
#include "scene/object_manager.h"
#include "script/call_object.h"
#include "script/compiled_script_file.h"
#include "script/data_table.h"
#include "script/game_state.h"
#include "script/read_mark_store.h"
#include "script/replay_log.h"
#include "script/rewind_history.h"
#include "script/script.h"
#include "script/script_command.h"
#include "script/script_op.h"
#include "support/scoped_temp_folder.h"

// A compiled script written instruction by instruction, with commands called
// by id and texts kept in its string table.
class ScriptBuilder {
public:
    struct Arg {
        int32_t value;
        bool text = false;
    };

    explicit ScriptBuilder(int variables = 8) {
        for (int i = 0; i < variables; ++i) file_.variableNames.push_back("v" + std::to_string(i));
    }

    ScriptBuilder& Op(ScriptOp op, int32_t operand = 0) {
        file_.code.push_back({static_cast<int32_t>(op), operand});
        return *this;
    }
    ScriptBuilder& Bank(int32_t bank) { return Op(ScriptOp::Bank, bank); }
    ScriptBuilder& Block(int32_t block) { return Op(ScriptOp::Block, block); }
    ScriptBuilder& Set(int32_t variable, int32_t value) {
        return Op(ScriptOp::LoadImmediate, value).Op(ScriptOp::StoreVariable, variable);
    }
    ScriptBuilder& SetB(int32_t value) {
        return Op(ScriptOp::LoadImmediate, value).Op(ScriptOp::PushRegister, 0).Op(ScriptOp::PopRegister, 1);
    }
    Arg Text(const std::string& text) {
        file_.strings.push_back(text);
        return {static_cast<int32_t>(file_.strings.size() - 1), true};
    }
    ScriptBuilder& Call(ScriptCommand id, std::initializer_list<Arg> args = {}) {
        for (const Arg& a : args) Op(ScriptOp::LoadImmediate, a.value).Op(ScriptOp::PushArgument, a.text ? 1 : 0);
        const auto count = static_cast<uint32_t>(args.size());
        return Op(ScriptOp::CallCommand, static_cast<int32_t>((count << 16) | static_cast<uint32_t>(id)));
    }
    // The result of the last command (register A) into a variable.
    ScriptBuilder& Keep(int32_t variable) { return Op(ScriptOp::StoreVariable, variable); }
    ScriptBuilder& End() { return Op(ScriptOp::End); }

    const CompiledScriptFile& File() const { return file_; }

private:
    CompiledScriptFile file_;
};

// A main game object with a main script and an object manager, in a
// temporary folder that is the working folder: scripts are loose files there
// (no archive is open), and the user folder lies inside it.
class ScriptWorld : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = platform::GetCurrentFolder();
        ASSERT_TRUE(platform::SetCurrentFolder(folder_.EnginePath()));
        ResetGameGlobals();
        ClearGameState(g_gameState, 640, 480);
        g_userVectors = UserVectors{};
        g_userVectors.SystemFlags.assign(UserVectors::kSystemFlags, 0);
        g_userVectors.CGSeen.assign(8, 0);
        g_userVectors.TextColorGroups.assign(2, TextColor{1, 2, 3});
        g_pMain = new CMain();
        g_pMain->MainScript = new CScript();
        g_pObjectManager = new CObjectManager();
    }

    void TearDown() override {
        delete g_pMain;  // its shutdown deletes the scripts and the object manager
        g_pMain = nullptr;
        ResetGameGlobals();
        platform::SetCurrentFolder(previousFolder_);
        if (savedDefinition_) g_gameDef = *savedDefinition_;
        savedDefinition_.reset();
        if (savedUserFolder_) {
            g_userFolder = *savedUserFolder_;
            g_settings = savedSettings_;
        }
        savedUserFolder_.reset();
    }

    // The player's folder (with its Save folder) inside the temporary one;
    // the folder and the settings, which saving tests change, are put back
    // at the end.
    void UseUserFolder() {
        savedUserFolder_ = g_userFolder;
        savedSettings_ = g_settings;
        g_userFolder = folder_.EnginePath() + "\\";
        std::filesystem::create_directories(folder_.Path() / "Save");
    }

    // A 64 x 48 screen with the surface and sprite-set caches the scene's
    // pictures load through (the main game object's shutdown deletes both);
    // the game definition is put back at the end.
    void UseSmallScreenWithCaches() {
        BuildMathTables();
        g_pSurfaceManager = new CMemorySurfaceManager(64 << 20);
        g_pAnimeManager = new CAnimeManager();
        savedDefinition_ = g_gameDef;
        g_gameDef.ScreenWidth = 64;
        g_gameDef.ScreenHeight = 48;
    }

    void Write(const std::string& name, const ScriptBuilder& script) {
        const std::vector<uint8_t> bytes = script.File().Write();
        folder_.WriteFile(name, std::string(bytes.begin(), bytes.end()));
    }

    // Loads the file as the main script at the bank and lets it run until it
    // waits or ends.
    void Play(const std::string& name, int32_t bank) {
        ASSERT_TRUE(g_pMain->LoadScriptFile(name, bank)) << name;
        g_pMain->SetWait(WaitState::Run);
        g_pMain->UpdateWaitState();
    }

    CScript& Main() { return *g_pMain->MainScript; }
    int32_t Var(int32_t n) { return Main().Variables().at(static_cast<size_t>(n)); }

    ScopedTempFolder folder_;
    std::string previousFolder_;
    std::optional<GameDefinition> savedDefinition_;
    std::optional<std::string> savedUserFolder_;
    std::array<int32_t, SettingId::Count> savedSettings_{};
};
