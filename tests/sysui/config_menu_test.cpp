// The configuration menu: which items it makes (the kinds, the unlocked
// entries or their placeholders), its pages stacked in the list area, the
// slide and fade, what its labels say, and the live sample that types the
// preview texts in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/text_size_table.h"
#include "core/user_vectors.h"
#include "sysui/menus/config_menu.h"
#include "sysui/menus/config_string.h"
#include "sysui/widgets/slider.h"
#include "text/string_object.h"
#include "widget_world.h"

namespace {

using Id = SystemButtonId;
using K = ButtonKind;

class ConfigMenuTest : public WidgetWorld {
protected:
    void SetUp() override {
        WidgetWorld::SetUp();
        savedVectors_ = g_userVectors;
        savedLabels_ = ConfigLabelTable;
        savedCharacters_ = CharacterTable;
        savedGroups_ = TextColorGroupTable;
        savedVoices_ = SystemVoiceTable;
        savedMascots_ = MascotTable;
        g_userVectors = UserVectors{};
        g_userVectors.SystemFlags.assign(UserVectors::kSystemFlags, 0);
        // One voice switch, one system voice, one mascot, then the flag
        // buttons: ids 261 and 262, 263 and 264, 265 and 266, 267.
        UseGroups(0, 1, 1, 1);
        SystemButtonTable.resize(static_cast<size_t>(FirstFlagButtonId) + 1);
        SystemButtonRegistry.assign(SystemButtonTable.size(), CObjectHandle{});
        g_gameDef.VoiceSwitchCount = 1;
        g_gameDef.RevealCheckCount = 1;
        CharacterTable = {CharacterDef{.name = "a", .colorGroup = 0, .voiceSwitch = 0}};
        SystemVoiceTable = {SystemVoiceDef{.voiceChar = 0, .unlockFlag = 5}};
        MascotTable = {MascotDef{.value0 = -1, .sprite = "m.spm", .value1 = 7}};
        TextColorGroupTable.clear();
        ConfigLabelTable.clear();
        g_gameDef.ConfigFrameRows = {-1, -1, -1, -1};
    }

    void TearDown() override {
        g_systemUi.ConfigMenuHandle.Reset();
        WidgetWorld::TearDown();
        g_userVectors = savedVectors_;
        ConfigLabelTable = savedLabels_;
        CharacterTable = savedCharacters_;
        TextColorGroupTable = savedGroups_;
        SystemVoiceTable = savedVoices_;
        MascotTable = savedMascots_;
    }

    CConfigMenu* Open() { return Added(new CConfigMenu()); }

    UserVectors savedVectors_;
    std::vector<ConfigLabelDef> savedLabels_;
    std::vector<CharacterDef> savedCharacters_;
    std::vector<TextColorGroupDef> savedGroups_;
    std::vector<SystemVoiceDef> savedVoices_;
    std::vector<MascotDef> savedMascots_;
};

// Each locked entry shows its placeholder and not the real button, and
// the other way round once it is unlocked; ids outside the three groups
// always pass. A flag beyond the player's list counts as not set.
TEST_F(ConfigMenuTest, TheUnlockFilterShowsAnEntryOrItsPlaceholder) {
    struct Case {
        const char* name;
        int32_t revealed, flag5, flag7, mascotFlag;
        int32_t id;
        bool passes;
    };
    const Case cases[] = {
        {"a fixed item", 0, 0, 0, 7, 100, true},
        {"a flag button", 0, 0, 0, 7, 267, true},
        {"voice switch, name hidden: real", 0, 1, 1, 7, 261, false},
        {"voice switch, name hidden: placeholder", 0, 1, 1, 7, 262, true},
        {"voice switch, name known: real", 1, 0, 0, 7, 261, true},
        {"voice switch, name known: placeholder", 1, 0, 0, 7, 262, false},
        {"system voice, name and flag: real", 1, 1, 0, 7, 263, true},
        {"system voice, name and flag: placeholder", 1, 1, 0, 7, 264, false},
        {"system voice, flag missing: real", 1, 0, 0, 7, 263, false},
        {"system voice, name missing: placeholder", 0, 1, 0, 7, 264, true},
        {"mascot, flag missing: real", 1, 1, 0, 7, 265, false},
        {"mascot, flag missing: placeholder", 1, 1, 0, 7, 266, true},
        {"mascot, flag set: real", 0, 0, 1, 7, 265, true},
        {"mascot, flag set: placeholder", 0, 0, 1, 7, 266, false},
        {"mascot, flag beyond the list: real", 1, 1, 1, 5000, 265, false},
        {"mascot, flag beyond the list: placeholder", 1, 1, 1, 5000, 266, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_userVectors.NameRevealed = {c.revealed};
        g_userVectors.SystemFlags[5] = c.flag5;
        g_userVectors.SystemFlags[7] = c.flag7;
        MascotTable[0].value1 = c.mascotFlag;
        EXPECT_EQ(CConfigMenu::PassesUnlockFilter(c.id), c.passes);
    }
}

// The menu makes the config radios and toggles that pass the filter and the
// config sliders, each with a picture; closing takes the radios, sliders
// and labels at once, the toggles only when the faded menu dies.
TEST_F(ConfigMenuTest, TheMenuMakesItsItemsAndClosesThemInTwoSteps) {
    Row(100, K::ConfigRadio, kNormalRow);
    Row(111, K::ConfigToggle, kNormalRow, kOffRow);
    Row(127, K::ConfigSlider, kKnobRow).width = 40;
    Row(130, K::ConfigRadio, -1);           // no picture
    Row(51, K::QuickSlider, kKnobRow);      // the quick bar's, not the menu's
    Row(140, K::ConfigRadio | K::ConfigSlider, kNormalRow);  // a slider with a radio bit is a button
    Row(265, K::ConfigRadio, kNormalRow);   // mascot: locked
    Row(266, K::ConfigRadio, kNormalRow);   // its placeholder
    ConfigLabelTable = std::vector<ConfigLabelDef>(17, ConfigLabelDef{-1, 0});
    ConfigLabelTable[1] = {50, 40};
    CConfigMenu* menu = Open();

    for (const int32_t id : {100, 111, 127, 140, 266}) EXPECT_NE(FindSystemButton(id), nullptr) << id;
    for (const int32_t id : {130, 51, 265}) EXPECT_EQ(FindSystemButton(id), nullptr) << id;
    EXPECT_NE(dynamic_cast<CSlider*>(FindSystemButton(127)), nullptr);
    EXPECT_EQ(dynamic_cast<CSlider*>(FindSystemButton(140)), nullptr);
    EXPECT_NE(menu->Label(1), nullptr);
    EXPECT_EQ(menu->Label(0), nullptr) << "a row at x -1 has no label";

    Frames(8);
    menu->Close();
    for (const int32_t id : {100, 127, 140, 266}) EXPECT_EQ(FindSystemButton(id), nullptr) << id;
    ASSERT_NE(FindSystemButton(111), nullptr);
    EXPECT_EQ(menu->Label(1), nullptr);
    CObjectHandle toggle(FindSystemButton(111));
    CObjectHandle watched(menu);
    Frames(7);
    EXPECT_TRUE(watched) << "still fading";
    EXPECT_TRUE(toggle);
    Frames(1);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(toggle) << "the toggle goes with the menu";
}

// The pages stack from the list's top down: a page's scroll position is the
// heights above it; a row the sheet lacks, or a page without height, takes
// no room. The menu follows the list's scroll.
TEST_F(ConfigMenuTest, PagesStackAndTheMenuFollowsTheScroll) {
    g_gameDef.ConfigFrameRows = {kBarRow, 99, kFlatMiddleRow, kTrackRow};
    g_userSettings.ConfigListScroll = 0;
    CConfigMenu* menu = Open();
    EXPECT_EQ(menu->Height(), 10 + 0 + 0 + 60);
    const int32_t offsets[] = {0, 10, 10, 10, 70, 70};
    for (int32_t k = 0; k <= 5; ++k) EXPECT_EQ(menu->PageOffset(k), offsets[k]) << k;
    EXPECT_EQ(menu->PageOffset(-1), 0);
    EXPECT_EQ(menu->GetY(), kListTop);

    g_userSettings.ConfigListScroll = menu->PageOffset(3);
    menu->Refresh();
    EXPECT_EQ(menu->GetY(), kListTop - 10);
}

// The menu slides in from 48 pixels left while it fades in, and draws its
// pages only inside the list area.
TEST_F(ConfigMenuTest, TheMenuSlidesInAndIsCutToTheListArea) {
    g_gameDef.ConfigFrameRows = {kBarRow, kBarRow, -1, -1};
    g_userSettings.ConfigListScroll = 5;  // the first page starts 5 above the list
    CConfigMenu* menu = Open();
    EXPECT_EQ(menu->GetX(), -48);
    EXPECT_EQ(menu->GetAlpha(), 0);
    Frames(4);
    EXPECT_EQ(menu->GetX(), -24);
    EXPECT_EQ(menu->GetAlpha(), 128);
    Frames(4);
    EXPECT_EQ(menu->GetX(), 0);
    EXPECT_EQ(menu->GetAlpha(), 256);
    EXPECT_EQ(menu->state, 2);

    menu->Draw(*target_, 0, 0);
    EXPECT_EQ(At(1, kListTop - 1), kBack) << "above the list";
    EXPECT_EQ(At(1, kListTop), kGrey);
    EXPECT_EQ(At(1, kListTop + 14), kGrey) << "the second page below the first";
    EXPECT_EQ(At(1, kListTop + 15), kBack);
    EXPECT_EQ(At(41, kListTop + 2), kBack);
}

// What the labels say: the font, the keys by name, the pad buttons counted
// from 1, the hot keys, and each colour group's name (its second name while
// its character is unknown) in the player's colour, 16 shown as 255.
TEST_F(ConfigMenuTest, TheLabelsSayTheSettings) {
    TextColorGroupTable = {TextColorGroupDef{.name = "known", .text = "hidden"}};
    g_userVectors.TextColorGroups = {TextColor{16, 8, 0}};
    g_userVectors.CharTextColor = {0x112233, 0x445566};
    g_userSettings.SetFontName("face", 4);
    g_userSettings.KeyButtonMap[9] = 0x2C;
    g_userSettings.PadButtonMap[3] = 11;
    g_settings[SettingId::HotKey + 6] = 0x58;
    g_gameDef.RevealCheckCount = 1;

    struct Case {
        int32_t row;
        int32_t revealed;
        bool shown;
        std::string text;
        Pixel32 colour;
    };
    const Case cases[] = {
        {0, 0, true, "", 0x445566},
        {1, 0, true, "face", 0xFFFFFF},
        {3, 0, true, "\x82\x79", 0xFFFFFF},
        {9, 0, true, "BUTTON12", 0xFFFFFF},
        {16, 0, true, "\x82\x65\x82\x50\x82\x51", 0xFFFFFF},
        {17, 1, true, "known", 0xFF8000},
        {17, 0, true, "hidden", 0xFF8000},
        {18, 0, false, "", 0xFFFFFF},
        {-1, 0, false, "", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        g_userVectors.NameRevealed = {c.revealed};
        const ConfigLabelContent content = ConfigLabelFor(c.row);
        EXPECT_EQ(content.shown, c.shown);
        EXPECT_EQ(content.text, c.text);
        EXPECT_EQ(content.colour, c.colour);
    }
    g_gameDef.RevealCheckCount = 5;
    EXPECT_EQ(ConfigLabelFor(0).colour, 0xFFFFFFu) << "a character the list lacks: white";
}

// A label stands centred on its point on one line, also when its text mixes
// half- and full-width characters (a half-width one takes half a cell and
// the gap after it).
TEST_F(ConfigMenuTest, ALabelOfMixedWidthsStandsOnOneLineCentredOnItsPoint) {
    TextSizeTable.assign(23, TextSizeRow{20, 20, 1, 6});
    ConfigLabelTable = std::vector<ConfigLabelDef>(17, ConfigLabelDef{-1, 0});
    ConfigLabelTable[1] = {50, 40};
    // "IPA" and four full-width characters: 3 x (10 + 1) + 4 x (20 + 1).
    const std::string face = "IPA\x83\x53\x83\x56\x83\x62\x83\x4E";
    g_userSettings.SetFontName(face.data(), face.size());
    CConfigMenu* menu = Open();
    CObject* label = menu->Label(1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetWidth(), 117);
    EXPECT_EQ(label->GetHeight(), 20) << "one line";
    EXPECT_EQ(label->GetX(), 50 - 117 / 2);
    EXPECT_EQ(label->GetY(), 40 - 10);
    TextSizeTable.clear();
}

// The live sample types the preview texts in turn, skipping the empty ones,
// each staying as long as auto mode would wait after it; switching the
// preview off and refreshing the label takes the running sample away.
TEST_F(ConfigMenuTest, TheSampleTypesThePreviewTextsInTurn) {
    ConfigLabelTable = std::vector<ConfigLabelDef>(17, ConfigLabelDef{-1, 0});
    ConfigLabelTable[0] = {4, 20};
    g_gameDef.PreviewTexts = {"ab", "", "cd", "", ""};
    g_settings[SettingId::ConfigTextPreview] = 1;
    g_settings[SettingId::TextSpeed] = 32;
    // (2 + 100) x (32 - 12) / 20 + 1 = 103 frames after the typing.
    g_settings[SettingId::AutoSpeed] = 12;
    CConfigMenu* menu = Open();
    auto* label = static_cast<CConfigString*>(menu->Label(0));
    ASSERT_NE(label, nullptr);
    auto sampleText = [&] {
        auto* sample = static_cast<CString*>(label->Sample());
        return sample ? sample->GetLayout().text : std::string();
    };

    Frames(1);
    EXPECT_EQ(sampleText(), "ab");
    EXPECT_EQ(label->SampleIndex(), 2);
    int32_t frames = 1;
    while (sampleText() == "ab" && frames < 400) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 103);
    EXPECT_LT(frames, 103 + 30) << "the typing of two letters and the wait";
    Frames(1);
    EXPECT_EQ(sampleText(), "cd");
    EXPECT_EQ(label->SampleIndex(), 0);

    CObjectHandle sample(label->Sample());
    g_settings[SettingId::ConfigTextPreview] = 0;
    menu->RefreshString(0);
    EXPECT_EQ(label->Sample(), nullptr);
    Frames(1);
    EXPECT_FALSE(sample) << "removed at once";
    Frames(200);
    EXPECT_EQ(label->Sample(), nullptr) << "no new sample while the preview is off";
}

}  // namespace
