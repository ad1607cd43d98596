/*
 * Checks how a system button id is resolved to the code that runs for it: a row of its own comes
 * first, else the id and the button's kind together pick a shared kind. The first test only asks
 * the lookup functions; the later ones run commands through main_ on buttons the fixture adds, or
 * search the tables for empty bodies. Bodies are swapped with ReplaceSystemCommandBody, which
 * returns the one it displaced, so a test that swaps one must put it back before another test
 * reads the same table.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "script/command_dispatcher.h"
#include "script/script_command.h"
#include "sysui/commands/system_command_table.h"
#include "sysui_world.h"

namespace {

using K = SystemCommandKind;

class SystemCommandTableTest : public SysuiWorld {};

TEST_F(SystemCommandTableTest, AnIdActsByItsOwnCommandElseByItsGroupThenItsKind) {
    // Two text-colour groups (261 to 268), one voice switch (269, 270),
    // three system voices (271 to 276), two mascots (277 to 280); the
    // game's flag buttons from 281 on.
    UseGroups(2, 1, 3, 2);
    struct Row {
        const char* name;
        int32_t id;
        int32_t kind;
        // When true, the group column is not compared. When false, an empty group is a real
        // expectation: no command at all, as for id 85.
        bool own;
        std::optional<SystemCommandKind> group;
    };
    // Each group entry takes a fixed run of ids: 4 for a colour group and 2 each for a voice
    // switch, a system voice and a mascot. A changed UseGroups count moves every later range, so
    // the ids from 261 on have to be worked out again together.
    const Row rows[] = {
        {"scroll track", 0, ButtonKind::ScrollBar, true, {}},
        {"the last save slot is the slots' command", 34, ButtonKind::SaveSlot, true, {}},
        {"stop auto mode", 41, ButtonKind::AutoBarButton, true, {}},
        {"the auto speed by its kind", 42, ButtonKind::AutoBarSlider, false, K::Slider},
        {"stop skip mode", 44, ButtonKind::SkipBarButton, true, {}},
        {"a quick radio", 46, ButtonKind::QuickRadio, false, K::Radio},
        {"the quick toggle", 55, ButtonKind::QuickToggle, false, K::Toggle},
        {"the last save page", 60, ButtonKind::TabBar, true, {}},
        {"the slideshow speed", 79, ButtonKind::SlideshowSlider, false, K::Slider},
        {"a gallery tab", 84, ButtonKind::GalleryTab, true, {}},
        {"a confirmation button has no command", 85, ButtonKind::ConfirmButton, false, {}},
        {"a configuration toggle", 111, ButtonKind::ConfigToggle, false, K::Toggle},
        {"the default menu colour", 130, ButtonKind::ConfigRadio, true, {}},
        {"a configuration slider", 131, ButtonKind::ConfigSlider, false, K::Slider},
        {"the next font", 190, ButtonKind::ConfigRadio, true, {}},
        {"a glyph style radio", 191, ButtonKind::ConfigRadio, false, K::Radio},
        {"the last assignment prompt", 236, ButtonKind::ConfigRadio, true, {}},
        {"an input action radio", 237, ButtonKind::ConfigRadio, false, K::Radio},
        {"a colour slider", 261, ButtonKind::ConfigSlider, false, K::TextColour},
        {"a colour group's restore", 268, ButtonKind::ConfigRadio, false, K::TextColour},
        {"a voice switch", 269, ButtonKind::ConfigRadio, false, K::VoiceSwitch},
        {"its second button", 270, ButtonKind::ConfigRadio, false, K::VoiceSwitch},
        {"the first system voice", 271, ButtonKind::ConfigRadio, false, K::SystemVoice},
        {"the last system voice", 276, ButtonKind::ConfigRadio, false, K::SystemVoice},
        {"a mascot", 277, ButtonKind::ConfigRadio, false, K::Mascot},
        {"the last mascot", 280, ButtonKind::ConfigRadio, false, K::Mascot},
        {"a flag radio", 281, ButtonKind::ConfigRadio, false, K::Radio},
        {"a flag toggle", 282, ButtonKind::ConfigToggle, false, K::Toggle},
        {"a backlog record", 300, ButtonKind::BacklogJump, false, K::BacklogJump},
        {"a backlog voice", 301, ButtonKind::BacklogVoice, false, K::BacklogVoice},
        {"the backlog's kind before a group's range", 262, ButtonKind::BacklogJump, false, K::BacklogJump},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HasOwnSystemCommand(row.id), row.own);
        // A name belongs only to an id with its own row: 111 resolves to K::Toggle and still has
        // an empty name.
        EXPECT_EQ(SystemCommandName(row.id).empty(), !row.own);
        if (!row.own) {
            // The button's kind can outrank the id's range: 262 lies among the colour ids, yet
            // with BacklogJump it must not give K::TextColour.
            EXPECT_EQ(SystemCommandKindOf(row.id, row.kind), row.group);
        }
    }
}

// What the bodies saw, for the harness's bodies below.
struct Seen {
    int32_t calls = 0;
    int32_t id = -1;
    // Not owned. It is compared by address, which shows that the body got the registered button
    // itself and not a copy.
    const CButton* button = nullptr;
};
Seen g_seen;

// The table takes plain function pointers, which cannot capture, so the call is reported through
// g_seen.
SystemCommandOutcome Watch(const SystemCommandCall& call) {
    ++g_seen.calls;
    g_seen.id = call.id;
    g_seen.button = &call.button;
    return SystemCommandOutcome::Silent;
}

TEST_F(SystemCommandTableTest, ACommandRunsItsBodyWithTheLiveButton) {
    const SystemCommandBody ownBefore = ReplaceSystemCommandBody(SystemButtonId::OpenSaveMenu, &Watch);
    const SystemCommandBody toggleBefore = ReplaceSystemCommandBody(K::Toggle, &Watch);
    const CButton& save = AddButton(SystemButtonId::OpenSaveMenu, ButtonKind::ControlBar);
    const CButton& toggle = AddButton(111, ButtonKind::ConfigToggle);

    // Cleared before each command, so that a count of 1 belongs to this call alone.
    g_seen = {};
    main_.ExecuteSystemCommand(SystemButtonId::OpenSaveMenu);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.id, SystemButtonId::OpenSaveMenu);
    EXPECT_EQ(g_seen.button, &save);

    g_seen = {};
    main_.ExecuteSystemCommand(111);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.id, 111);
    EXPECT_EQ(g_seen.button, &toggle);

    // An id whose button is not on screen runs nothing.
    g_seen = {};
    main_.ExecuteSystemCommand(SystemButtonId::OpenLoadMenu);
    main_.ExecuteSystemCommand(-1);
    main_.ExecuteSystemCommand(100000);
    EXPECT_EQ(g_seen.calls, 0);

    // Restores and checks in one call: getting Watch back shows that the earlier swap was the one
    // in force.
    EXPECT_EQ(ReplaceSystemCommandBody(SystemButtonId::OpenSaveMenu, ownBefore), &Watch);
    EXPECT_EQ(ReplaceSystemCommandBody(K::Toggle, toggleBefore), &Watch);
    // An id without a command of its own has no row to replace.
    EXPECT_EQ(ReplaceSystemCommandBody(111, &Watch), nullptr);
}

TEST_F(SystemCommandTableTest, ACommandNotBuiltYetSaysSoInTheLogAndDoesNothing) {
    // A null body makes the command count as not built. SaveSlot + 3 is button 18, the number the
    // log line has to name.
    const SystemCommandBody before = ReplaceSystemCommandBody(SystemButtonId::SaveSlot + 3, nullptr);
    AddButton(SystemButtonId::SaveSlot + 3, ButtonKind::SaveSlot);
    AddButton(SystemButtonId::ConfirmYes, ButtonKind::ConfirmButton);

    testing::internal::CaptureStderr();
    main_.ExecuteSystemCommand(SystemButtonId::SaveSlot + 3);
    // A confirmation button has no command to build: nothing is said.
    main_.ExecuteSystemCommand(SystemButtonId::ConfirmYes);
    // This also ends the capture, so both commands have to run before it for one log to cover
    // them.
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("button 18 (save slot) is not built yet"), std::string::npos) << log;
    EXPECT_EQ(log.find("button 85"), std::string::npos) << log;
    ReplaceSystemCommandBody(SystemButtonId::SaveSlot + 3, before);
}

// Every command a button or the script can ask for has its body: a command
// left without one would only say so in the log while the player's click or
// the game's call does nothing.
TEST_F(SystemCommandTableTest, EveryCommandHasItsBody) {
    for (int32_t id = 0; id < SystemButtonId::FixedCount; ++id) {
        if (HasOwnSystemCommand(id)) {
            // The kind is passed as 0 because the id's own row decides here.
            EXPECT_NE(FindSystemCommandBody(id, 0), nullptr) << "button " << id;
        }
    }
    for (int32_t k = 0; k < kSystemCommandKinds; ++k) {
        const auto kind = static_cast<SystemCommandKind>(k);
        // The body is read by swapping in null, so the kind has none until the call below returns
        // it. EXPECT_NE does not leave the test on failure, so that call still runs.
        const SystemCommandBody body = ReplaceSystemCommandBody(kind, nullptr);
        EXPECT_NE(body, nullptr) << SystemCommandKindName(kind);
        ReplaceSystemCommandBody(kind, body);
    }
    for (int32_t id = 0; id < kScriptCommandCount; ++id) {
        const std::string_view name = ScriptCommandName(id);
        // substr clamps its length, so a name shorter than three characters, even an empty one, is
        // simply compared as it is.
        if (name.substr(0, 3) == "Nop") continue;
        EXPECT_NE(GetCommandBody(id), nullptr) << "script command " << id << " " << name;
    }
}

}  // namespace
