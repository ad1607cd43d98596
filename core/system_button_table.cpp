/*
 * Builds SystemButtonTable, in which a button's id is its row. Positions, sprite rows and help
 * texts come from the game's files, while kinds, input masks and edited settings are filled in by
 * code. The fixed ids come first, followed by the colour, voice switch, system voice, mascot and
 * flag buttons, whose first ids depend on the sizes of other definition tables. BuildSystemButtons
 * works out those ids, loads and checks the rows, sets their behaviour, appends the flag buttons
 * and finally shifts the config pages.
 */
#include "core/system_button_table.h"

#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"

// Each range ends where the next one starts, so an empty range has the same first id as its
// successor. Until BuildSystemButtons has run, all of them are empty.
int32_t FirstColourButtonId = SystemButtonId::FixedCount;
int32_t FirstVoiceSwitchButtonId = SystemButtonId::FixedCount;
int32_t FirstSystemVoiceButtonId = SystemButtonId::FixedCount;
int32_t FirstMascotButtonId = SystemButtonId::FixedCount;
int32_t FirstFlagButtonId = SystemButtonId::FixedCount;

namespace {

using Target = SettingRef::Target;


// As a wait mask this has every bit set, so no wait state shuts the button out.
constexpr int32_t kAlways = static_cast<int32_t>(0xFFFFFFFF);

// Kinds, positions and sprite heights come from the game's files; sums of
// them wrap around as 32-bit values instead of overflowing.
int32_t WrappingSum(int32_t a, int32_t b) {
    // Unsigned addition is defined to wrap, where signed overflow is not: 2,147,483,647 + 1 gives
    // -2,147,483,648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
// Shared by the configuration menu's fixed rows and by the generated and flag buttons, so that
// they all take input in the same states.
constexpr int32_t kMenuWait = 0x58005;
constexpr int32_t kMenuMode = 0x40;

// A run of fixed ids with one behaviour. Ids step through `values` and then
// on to the next setting: id first + k edits setting index + k / perSetting
// with value values[k % perSetting].
struct FixedButtons {
    // Both ends belong to the run.
    int32_t first, last;
    int32_t kind, waitMask, modeMask;
    Target target;
    // Counts within the target: a setting id for Setting, an element for BarPin or GalleryEnabled.
    // It has no effect when the target is None.
    int32_t index;
    // Used as a divisor and as the number of entries read from values, so it must lie between 1
    // and 5. With 1, each id has a setting of its own and they all share values[0].
    int32_t perSetting;
    // For a radio button the entry is the value it sets, for a slider its maximum.
    std::array<int32_t, 5> values;
};

// The runs cover ids 0 to 260 without gaps or overlaps, and a changed run has to keep that. In the
// configuration menu the plain index numbers are SettingId values, so renumbering the settings
// means changing them here too. For example, id 94 lies in the run from 91: k is 3, so it edits
// setting 66 + 3 / 2 = 67 with values[1], which is 0. Id 242 in the run from 237 has k = 5 and
// edits setting 164 + 1 = 165 with value 2.
constexpr FixedButtons kFixedButtons[] = {
    {0, 2, ButtonKind::ScrollBar, 0x258005, 0x1F041, Target::None, 0, 1, {0}},
    {3, 3, ButtonKind::ControlBar, 0x18005, 0x1, Target::BarPin, 0, 1, {1}},
    {4, 13, ButtonKind::ControlBar, 0x18005, 0x1, Target::None, 0, 1, {0}},
    {14, 14, ButtonKind::SaveBar, kMenuWait, 0x441, Target::None, 0, 1, {0}},
    {15, 34, ButtonKind::SaveSlot, kMenuWait, 0x441, Target::None, 0, 1, {0}},
    {35, 35, ButtonKind::SaveBar, kMenuWait, 0x441, Target::None, 0, 1, {0}},
    {36, 36, ButtonKind::SaveBar, kMenuWait, 0x401, Target::BarPin, 1, 1, {1}},
    {37, 39, ButtonKind::SystemBar, kMenuWait, kMenuMode, Target::None, 0, 1, {0}},
    {40, 40, ButtonKind::AutoBarButton, kAlways, 0x400, Target::BarPin, 2, 1, {1}},
    {41, 41, ButtonKind::AutoBarButton, kAlways, 0x400, Target::None, 0, 1, {0}},
    {42, 42, ButtonKind::AutoBarSlider, kAlways, 0x400, Target::Setting, SettingId::AutoSpeed, 1, {32}},
    {43, 43, ButtonKind::SkipBarButton, kAlways, 0x800, Target::BarPin, 3, 1, {1}},
    {44, 44, ButtonKind::SkipBarButton, kAlways, 0x800, Target::None, 0, 1, {0}},
    {45, 45, ButtonKind::SkipBarSlider, kAlways, 0x800, Target::Setting, SettingId::SkipSpeed, 1, {8}},
    {46, 48, ButtonKind::QuickRadio, kAlways, 0x401, Target::Setting, SettingId::ScreenMode, 3, {0, 1, 2}},
    {49, 50, ButtonKind::QuickRadio, kAlways, 0x401, Target::Setting, SettingId::SkipReadOnly, 2, {0, 1}},
    {51, 51, ButtonKind::QuickSlider, kAlways, 0x401, Target::Setting, SettingId::TextSpeed, 1, {32}},
    {52, 52, ButtonKind::QuickSlider, kAlways, 0x401, Target::Setting, SettingId::WindowOpacity, 1, {32}},
    {53, 53, ButtonKind::QuickSlider, kAlways, 0x401, Target::Setting, SettingId::VoiceWait, 1, {20}},
    {54, 54, ButtonKind::QuickSlider, kAlways, 0x401, Target::Setting, SettingId::MasterVolume, 1, {32}},
    {55, 55, ButtonKind::QuickToggle, kAlways, 0x401, Target::Setting, SettingId::QuickConfigBarEnabled, 1, {0}},
    {56, 60, ButtonKind::TabBar, kMenuWait, kMenuMode, Target::None, 0, 1, {0}},
    {61, 63, ButtonKind::TabBar, kMenuWait, kMenuMode, Target::SaveListEdit, 0, 3, {1, 2, 3}},
    {64, 68, ButtonKind::TabBar, kMenuWait, kMenuMode, Target::None, 0, 1, {0}},
    {69, 74, ButtonKind::SoundBar, 0x200000, 0x1F000, Target::None, 0, 1, {0}},
    {75, 75, ButtonKind::SlideshowButton, 0x200000, 0x20000, Target::BarPin, 4, 1, {1}},
    {76, 78, ButtonKind::SlideshowButton, 0x200000, 0x20000, Target::None, 0, 1, {0}},
    {79, 79, ButtonKind::SlideshowSlider, 0x200000, 0x20000, Target::Setting, SettingId::SlideshowSpeed, 1, {32}},
    {80, 84, ButtonKind::GalleryTab, 0x200000, 0x1F000, Target::GalleryEnabled, 0, 1, {1}},
    {85, 87, ButtonKind::ConfirmButton, 0, 0, Target::None, 0, 1, {0}},
    // The configuration menu.
    {88, 90, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::Setting, 65, 3, {0, 1, 2}},
    {91, 110, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::Setting, 66, 2, {1, 0}},
    {111, 117, ButtonKind::ConfigToggle, kMenuWait, kMenuMode, Target::Setting, 76, 1, {1}},
    {118, 122, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::Setting, 83, 5, {0, 1, 2, 3, 4}},
    {123, 125, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::Setting, 84, 3, {1, 2, 4}},
    {126, 126, ButtonKind::ConfigToggle, kMenuWait, kMenuMode, Target::Setting, 85, 1, {1}},
    {127, 129, ButtonKind::ConfigSlider, kMenuWait, kMenuMode, Target::Setting, 86, 1, {16}},
    {130, 130, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::None, 0, 1, {0}},
    {131, 136, ButtonKind::ConfigSlider, kMenuWait, kMenuMode, Target::Setting, 89, 1, {32}},
    {137, 166, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::Setting, 95, 2, {1, 0}},
    {167, 167, ButtonKind::ConfigSlider, kMenuWait, kMenuMode, Target::Setting, 110, 1, {32}},
    {168, 169, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::Setting, 111, 2, {0, 1}},
    {170, 173, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::Setting, 112, 2, {1, 0}},
    {174, 177, ButtonKind::ConfigToggle, kMenuWait, kMenuMode, Target::Setting, 114, 1, {1}},
    {178, 178, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::None, 0, 1, {0}},
    {179, 179, ButtonKind::ConfigSlider, kMenuWait, kMenuMode, Target::Setting, 119, 1, {32}},
    {180, 182, ButtonKind::ConfigToggle, kMenuWait, kMenuMode, Target::Setting, 120, 1, {1}},
    {183, 183, ButtonKind::ConfigSlider, kMenuWait, kMenuMode, Target::Setting, 123, 1, {8}},
    {184, 185, ButtonKind::ConfigToggle, kMenuWait, kMenuMode, Target::Setting, 124, 1, {1}},
    {186, 187, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::Setting, 126, 2, {1, 0}},
    {188, 190, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::None, 0, 1, {0}},
    {191, 194, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::Setting, 135, 4, {0, 3, 2, 1}},
    {195, 203, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::Setting, 136, 3, {0, 1, 2}},
    {204, 204, ButtonKind::ConfigSlider, kMenuWait, kMenuMode, Target::Setting, 139, 1, {32}},
    {205, 208, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::Setting, 140, 2, {1, 0}},
    {209, 210, ButtonKind::ConfigToggle, kMenuWait, kMenuMode, Target::Setting, 142, 1, {1}},
    {211, 217, ButtonKind::ConfigSlider, kMenuWait, kMenuMode, Target::Setting, 144, 1, {32}},
    {218, 219, ButtonKind::ConfigToggle, kMenuWait, kMenuMode, Target::Setting, 151, 1, {1}},
    {220, 220, ButtonKind::ConfigSlider, kMenuWait, kMenuMode, Target::Setting, 153, 1, {20}},
    {221, 221, ButtonKind::ConfigToggle, kMenuWait, kMenuMode, Target::Setting, 154, 1, {1}},
    {222, 236, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::None, 0, 1, {0}},
    {237, 260, ButtonKind::ConfigRadio, kMenuWait, kMenuMode, Target::Setting, 164, 4, {1, 2, 4, 8}},
};

// Leaves position, sprite rows and help text alone, so it can be laid over a loaded row without
// losing what the file gave.
void SetBehaviour(SystemButtonDef& def, int32_t kind, int32_t waitMask, int32_t modeMask, SettingRef setting,
                  int32_t value) {
    def.kind = kind;
    def.waitMask = waitMask;
    def.modeMask = modeMask;
    def.setting = setting;
    def.value = value;
}

// Writes by id without a bounds check, so the table must already have been loaded and its size
// checked.
void ApplyFixedButtons() {
    for (const FixedButtons& run : kFixedButtons) {
        for (int32_t id = run.first; id <= run.last; ++id) {
            const int32_t k = id - run.first;
            // For a run without a target this stays empty and tests as false, which marks a button
            // that edits nothing directly.
            SettingRef setting;
            if (run.target != Target::None) setting = {run.target, run.index + k / run.perSetting};
            SetBehaviour(SystemButtonTable[id], run.kind, run.waitMask, run.modeMask, setting,
                         run.values[k % run.perSetting]);
        }
    }
}

void ApplyGeneratedButtons(int32_t colourGroups, int32_t voiceSwitches) {
    constexpr Target kComponents[] = {Target::TextColorRed, Target::TextColorGreen, Target::TextColorBlue};
    for (int32_t g = 0; g < colourGroups; ++g) {
        // Each group takes four ids: three sliders up to 16 for red, green and blue, then a radio
        // button without a setting. Group 2 has offsets 8, 9 and 10 for its sliders and 11 for the
        // button.
        const int32_t id = FirstColourButtonId + 4 * g;
        for (int32_t c = 0; c < 3; ++c) {
            SetBehaviour(SystemButtonTable[id + c], ButtonKind::ConfigSlider, kMenuWait, kMenuMode, {kComponents[c], g}, 16);
        }
        SetBehaviour(SystemButtonTable[id + 3], ButtonKind::ConfigRadio, kMenuWait, kMenuMode, {}, 0);
    }
    // Each switch has two buttons, one in each half of the range, and both refer to the same
    // element. With three switches, m = 1 and m = 4 both edit switch 1. With none the loop does
    // not run, so the remainder never divides by zero.
    for (int32_t m = 0; m < 2 * voiceSwitches; ++m) {
        SetBehaviour(SystemButtonTable[FirstVoiceSwitchButtonId + m], ButtonKind::ConfigRadio, kMenuWait, kMenuMode,
                     {Target::VoiceSwitch, m % voiceSwitches}, 1);
    }
    const auto voices = static_cast<int32_t>(SystemVoiceTable.size());
    // Unlike the switches, these all edit one setting and differ in the value they set, which is
    // the voiceChar of their row. The two halves repeat the same voices.
    for (int32_t m = 0; m < 2 * voices; ++m) {
        SetBehaviour(SystemButtonTable[FirstSystemVoiceButtonId + m], ButtonKind::ConfigRadio, kMenuWait, kMenuMode,
                     {Target::Setting, SettingId::SystemVoiceChar}, SystemVoiceTable[m % voices].voiceChar);
    }
    const auto mascots = static_cast<int32_t>(MascotTable.size());
    // Laid out like the voice switches: with five mascots, m = 2 and m = 7 both edit element 2.
    for (int32_t m = 0; m < 2 * mascots; ++m) {
        SetBehaviour(SystemButtonTable[FirstMascotButtonId + m], ButtonKind::ConfigRadio, kMenuWait, kMenuMode,
                     {Target::MascotSwitch, m % mascots}, 1);
    }
}

// Must run when the table holds exactly FirstFlagButtonId rows, because push_back then gives row j
// of FlagButtonTable the id FirstFlagButtonId + j. StackConfigPages relies on that match.
void AppendFlagButtons() {
    for (const FlagButtonDef& row : FlagButtonTable) {
        SystemButtonDef def;
        // The row's kind is an offset from ConfigRadio, not a complete kind. The page group and
        // default value have no place in a SystemButtonDef and stay in FlagButtonTable.
        SetBehaviour(def, WrappingSum(row.kind, ButtonKind::ConfigRadio), kMenuWait, kMenuMode, {Target::SystemFlag, row.flagIndex},
                     row.value);
        def.x = row.x;
        def.y = row.y;
        def.width = row.width;
        def.cellNormal = row.cellNormal;
        def.cellOff = row.cellOff;
        def.cellFocused = row.cellFocused;
        def.helpText = row.helpText;
        SystemButtonTable.push_back(std::move(def));
    }
}

// On a reload the sprite sheet is there, and the config pages stand one
// below the other: every item of a later page moves down by the heights of
// the pages above it.
void StackConfigPages(int32_t colourGroups, int32_t voiceSwitches, std::span<const int32_t> heights) {
    // Without heights the buttons and labels keep the positions they were loaded with.
    if (heights.empty()) return;
    // An animation the sheet does not have is no height.
    auto height = [heights](int32_t animation) {
        return animation >= 0 && static_cast<size_t>(animation) < heights.size() ? heights[static_cast<size_t>(animation)] : 0;
    };
    // Entry p is the sum of the heights of the p pages above. Heights of 400, 600 and 300 give
    // tops of 0, 400, 1,000 and 1,300.
    std::array<int32_t, 4> pageTop{};
    for (int page = 1; page < 4; ++page) {
        pageTop[page] = WrappingSum(pageTop[page - 1], height(g_gameDef.ConfigFrameRows[page - 1]));
    }
    // Here the end is exclusive, unlike FixedButtons::last. The shift is added to the y already
    // there, so every row must still hold its position within its own page.
    auto moveIds = [](int32_t first, int32_t end, int32_t dy) {
        for (int32_t id = first; id < end; ++id) SystemButtonTable[id].y = WrappingSum(SystemButtonTable[id].y, dy);
    };
    auto moveLabels = [](int32_t first, int32_t end, int32_t dy) {
        for (int32_t i = first; i < end && static_cast<size_t>(i) < ConfigLabelTable.size(); ++i) {
            ConfigLabelTable[i].y = WrappingSum(ConfigLabelTable[i].y, dy);
        }
    };
    // The second page holds ids 167 to 210, the colour buttons, labels 0 and 1, and one label per
    // colour group from 17 on.
    moveIds(167, 211, pageTop[1]);
    moveIds(FirstColourButtonId, FirstVoiceSwitchButtonId, pageTop[1]);
    moveLabels(0, 2, pageTop[1]);
    moveLabels(17, 17 + colourGroups, pageTop[1]);
    // The third page holds ids 211 to 221, both halves of the voice switches and the system voice
    // buttons.
    moveIds(211, 222, pageTop[2]);
    moveIds(FirstVoiceSwitchButtonId, FirstVoiceSwitchButtonId + 2 * voiceSwitches, pageTop[2]);
    moveIds(FirstSystemVoiceButtonId, FirstMascotButtonId, pageTop[2]);
    // The last page holds ids 222 to 260 and labels 2 to 16. The mascot buttons are in none of
    // these runs, so like the ids up to 166 they keep their y.
    moveIds(222, 261, pageTop[3]);
    moveLabels(2, 17, pageTop[3]);
    for (size_t j = 0; j < FlagButtonTable.size(); ++j) {
        const int32_t group = FlagButtonTable[j].pageGroup;
        // The group is used directly as the index into pageTop; a row with any other group is not
        // moved.
        if (group >= 1 && group <= 3) {
            SystemButtonDef& def = SystemButtonTable[FirstFlagButtonId + j];
            def.y = WrappingSum(def.y, pageTop[group]);
        }
    }
}

}  // namespace


// The colour group, system voice, mascot, flag button and config label tables and g_gameDef must
// be loaded before the call, since their contents decide the ids and the checks. False means that
// the ids would not fit or that a table has the wrong number of rows; no behaviour has been set
// then.
bool BuildSystemButtons(CPack* index, std::span<const int32_t> spriteAnimationHeights) {
    // A negative count offers no switches.
    const int32_t voiceSwitches = std::max(0, g_gameDef.VoiceSwitchCount);
    // Counted wide: a count from the definition that no table can match
    // fails the row check below instead of wrapping the ids around.
    const int64_t colourBase = SystemButtonId::FixedCount;
    // With 3 colour groups, 2 voice switches, 4 system voices and 5 mascots, the ranges after the
    // colour buttons start 12, 16, 24 and 34 ids above FixedCount.
    const int64_t voiceBase = colourBase + 4 * static_cast<int64_t>(TextColorGroupTable.size());
    const int64_t systemVoiceBase = voiceBase + 2 * int64_t{voiceSwitches};
    const int64_t mascotBase = systemVoiceBase + 2 * static_cast<int64_t>(SystemVoiceTable.size());
    const int64_t flagBase = mascotBase + 2 * static_cast<int64_t>(MascotTable.size());
    // No count is negative, so the bases never decrease and testing the last one covers all the
    // casts below.
    if (flagBase > INT32_MAX) return false;
    const auto colourGroups = static_cast<int32_t>(TextColorGroupTable.size());
    FirstColourButtonId = static_cast<int32_t>(colourBase);
    FirstVoiceSwitchButtonId = static_cast<int32_t>(voiceBase);
    FirstSystemVoiceButtonId = static_cast<int32_t>(systemVoiceBase);
    FirstMascotButtonId = static_cast<int32_t>(mascotBase);
    FirstFlagButtonId = static_cast<int32_t>(flagBase);

    LoadDefinitionTable(index, DefinitionTableId::SystemButtonTable);
    // The file must supply every row except the flag buttons, which are appended later. This check
    // is what lets the steps below index by id without testing each one.
    if (SystemButtonTable.size() != static_cast<size_t>(FirstFlagButtonId)) return false;
    if (ConfigLabelTable.size() != static_cast<size_t>(colourGroups) + 17) return false;

    // The first two steps fill in loaded rows, the third extends the table, and stacking comes
    // last because it also moves the appended flag buttons.
    ApplyFixedButtons();
    ApplyGeneratedButtons(colourGroups, voiceSwitches);
    AppendFlagButtons();
    StackConfigPages(colourGroups, voiceSwitches, spriteAnimationHeights);
    return true;
}
