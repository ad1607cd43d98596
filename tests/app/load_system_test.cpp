// The script's LoadSystem on the sample game: the bars of play built from a
// definition record, switched to another record and back, and what a record
// that cannot be loaded and odd arguments leave.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main.h"
#include "core/game_definition.h"
#include "core/system_button_table.h"
#include "scene/object_manager.h"
#include "script/command_table.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "sample_game.h"
#include "sysui/bars/bar.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/system_button_registry.h"

namespace {

// The control bar's background row in the sample game's two records
// (BarLayout in demo/config/game.txt and night.txt).
constexpr int32_t kDayControlBarRow = 28;
constexpr int32_t kNightControlBarRow = 142;

namespace fs = std::filesystem;

class LoadSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game";
        // The sample's records and one that asks for more save slots than the
        // list has room for.
        const fs::path config = fs::path(VEMRA_SOURCE_DIR) / "demo" / "config";
        const fs::path many = game_.GameFolder().parent_path() / "many-slots.txt";
        std::ofstream(many) << "[GameDefinition]\nSaveSlotCount = 30\n";
        auto quoted = [](const fs::path& p) { return "'" + p.string() + "'"; };
        const std::string build = quoted(fs::path(VEMRA_BINARY_DIR) / "tools" / "vemra-gamedef") + " build -o " +
                                  quoted(game_.GameFolder() / "Config.pac") + " " + quoted(config / "game.txt") + " " +
                                  quoted(config / "tables.txt") + " " + quoted(config / "text_sizes.txt") +
                                  " --variant Night.dat " + quoted(config / "night.txt") + " --variant Many.dat " +
                                  quoted(many);
        ASSERT_EQ(std::system(build.c_str()), 0) << build;
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        ResetSystemButtonRegistry();
        g_pMain = new CMain();
        ASSERT_TRUE(g_pMain->Init(false));
    }
    void TearDown() override { ResetProgramGlobals(); }

    static int32_t Run(const std::vector<int32_t>& ints, const std::vector<std::string>& texts) {
        CommandCall call{*g_pMain->MainScript, static_cast<int32_t>(ScriptCommand::LoadSystem), {}, {}};
        for (size_t i = 0; i < call.a.size(); ++i) {
            call.a[i] = ints.empty() ? 0 : ints[i % ints.size()];
            call.s[i] = texts.empty() ? "" : texts[i % texts.size()];
        }
        return GetCommandBody(call.id)(call);
    }
    static int32_t Run(const std::string& name) { return Run({}, {name}); }

    static CObject* ControlBar() { return g_systemUi.ControlBarHandle.Get(); }
    static int32_t SlotsBuilt() {
        int32_t n = 0;
        for (const CObjectHandle& slot : g_systemUi.SaveSlotHandles) n += slot ? 1 : 0;
        return n;
    }
    static bool EveryPartBuilt() {
        const SystemUiState& ui = g_systemUi;
        return ui.ControlBarHandle && ui.AutoModeBarHandle && ui.SkipModeBarHandle && ui.QuickConfigBarHandle &&
               ui.SaveBarHandle && ui.SaveMenuManagerHandle && g_pMain->ModeIconHandle;
    }

    ScopedSampleGame game_;
    ScopedPlatformFakes fakes_;
};

// The first call builds the interface; the same record again, in any letter
// case, changes nothing but the name the game state keeps; another record
// replaces every bar and as many slots as it shows, and the next call brings
// the day back.
TEST_F(LoadSystemTest, ASwitchRebuildsTheBarsFromTheOtherRecord) {
    EXPECT_FALSE(ControlBar());
    EXPECT_EQ(Run("System.dat"), 1);
    EXPECT_TRUE(EveryPartBuilt());
    EXPECT_EQ(SlotsBuilt(), 10);
    EXPECT_EQ(g_pMain->SystemDataName, "System.dat");
    CObject* day = ControlBar();
    EXPECT_EQ(static_cast<CBar*>(day)->Row(), kDayControlBarRow);
    EXPECT_NE(FindSystemButton(SystemButtonId::HideWindows), nullptr) << "the bar's buttons are live";

    EXPECT_EQ(Run("SYSTEM.DAT"), 0);
    EXPECT_EQ(ControlBar(), day);
    EXPECT_EQ(FieldText(g_gameState.SystemDataName), "SYSTEM.DAT");

    EXPECT_EQ(Run("Night.dat"), 1);
    EXPECT_EQ(g_pMain->SystemDataName, "Night.dat");
    EXPECT_EQ(FieldText(g_gameState.SystemDataName), "Night.dat");
    ASSERT_TRUE(ControlBar());
    EXPECT_NE(ControlBar(), day);
    EXPECT_EQ(static_cast<CBar*>(ControlBar())->Row(), kNightControlBarRow);
    EXPECT_EQ(g_gameDef.SaveSlotCount, 8);
    EXPECT_EQ(SlotsBuilt(), 8);
    EXPECT_TRUE(EveryPartBuilt());
    EXPECT_EQ(g_pObjectManager->NewCount(), 0u) << "the new objects take part from the next pass";

    EXPECT_EQ(Run("System.dat"), 1);
    EXPECT_EQ(static_cast<CBar*>(ControlBar())->Row(), kDayControlBarRow);
    EXPECT_EQ(SlotsBuilt(), 10);
}

// A record that is not there keeps the definition and both names, so that
// a later call tries again, and still builds the interface anew.
TEST_F(LoadSystemTest, ARecordThatCannotBeLoadedKeepsTheSetItHas) {
    ASSERT_EQ(Run("Night.dat"), 1);
    CObject* before = ControlBar();
    const GameDefinition night = g_gameDef;

    EXPECT_EQ(Run("Missing.dat"), 0);
    EXPECT_EQ(g_pMain->SystemDataName, "Night.dat");
    EXPECT_EQ(FieldText(g_gameState.SystemDataName), "Night.dat");
    EXPECT_EQ(g_gameDef.BarLayout, night.BarLayout);
    EXPECT_EQ(g_gameDef.SaveSlotCount, night.SaveSlotCount);
    EXPECT_TRUE(EveryPartBuilt());
    EXPECT_NE(ControlBar(), before) << "built anew";
    EXPECT_EQ(static_cast<CBar*>(ControlBar())->Row(), kNightControlBarRow);
    EXPECT_NE(FindSystemButton(SystemButtonId::HideWindows), nullptr);

    EXPECT_EQ(Run("Night.dat"), 0) << "still the loaded set";
    EXPECT_EQ(Run("System.dat"), 1);
}

// A record asking for more slots than the list's 20 gets 20.
TEST_F(LoadSystemTest, MoreThanTwentySlotsAreCutToTwenty) {
    EXPECT_EQ(Run("Many.dat"), 1);
    EXPECT_EQ(g_gameDef.SaveSlotCount, 30);
    EXPECT_EQ(SlotsBuilt(), 20);
}

// The name is kept cut to its field on a whole character, whatever happens
// after; a name that is no record changes nothing of the set. Odd integers
// around the name change nothing (the sanitizer build runs this too).
TEST_F(LoadSystemTest, OddArgumentsDoWhatTheCommandSaysOrNothing) {
    ASSERT_EQ(Run("System.dat"), 1);
    const GameDefinition day = g_gameDef;
    const std::vector<int32_t> odd{0, INT32_MIN, INT32_MAX, -1, 99999, -999999};
    const std::vector<std::string> texts{"", std::string(300, 'x'), std::string(1, '\x82'), "..\\", "System.dat\\..\\"};
    for (const int32_t v : odd) {
        for (const std::string& t : texts) {
            SCOPED_TRACE(::testing::Message() << v << " with a text of " << t.size());
            EXPECT_EQ(Run({v}, {t}), 0);
            EXPECT_EQ(g_pMain->SystemDataName, "System.dat");
            EXPECT_EQ(FieldText(g_gameState.SystemDataName), "System.dat");
            EXPECT_EQ(g_gameDef.SaveSlotCount, day.SaveSlotCount);
            EXPECT_EQ(g_gameDef.BarLayout, day.BarLayout);
            EXPECT_TRUE(EveryPartBuilt());
        }
    }
    EXPECT_EQ(Run({0}, {}), 0);

    // The record loaded now, under a name longer than the field: the name
    // is cut at 63 bytes, and a double-byte character that would be parted
    // goes whole.
    std::string longName(62, 'a');
    longName += "\x82\xa0" + std::string(10, 'b');
    g_pMain->SystemDataName = longName;
    EXPECT_EQ(Run(longName), 0);
    EXPECT_EQ(FieldText(g_gameState.SystemDataName), std::string(62, 'a'));
}

}  // namespace
