#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/system_button_table.h"

class CButton;
class CMain;

// What the body of a system button's command receives: the main game
// object, the button's id and the live button of that id.
struct SystemCommandCall {
    CMain& main;
    int32_t id;
    CButton& button;
};
// The sound a command ends with: the select sound, unless it failed (the
// fail sound, after a refusal's notice or alone) or makes its own.
enum class SystemCommandOutcome : int32_t { Select, Fail, Silent };
using SystemCommandBody = SystemCommandOutcome (*)(const SystemCommandCall& call);

// Only fixed ids up to the last assignment prompt carry a command of their
// own; every other id acts by its group or its kind.
inline constexpr int32_t kSystemCommandIds = SystemButtonId::AssignKeyConfigMenu + 1;

// The groups and kinds an id without a command of its own acts by, in the
// order they are tested.
enum class SystemCommandKind : int32_t {
    BacklogJump,   // a backlog record
    BacklogVoice,  // the voice button beside it
    TextColour,    // a text-colour group's sliders and its restore button
    VoiceSwitch,   // the two buttons of a voice switch
    SystemVoice,   // a character of the system voice
    Mascot,        // a mascot's two buttons
    Radio,         // ButtonKind::AnyRadio
    Toggle,        // ButtonKind::AnyToggle
    Slider,        // ButtonKind::AnySlider
};
inline constexpr int32_t kSystemCommandKinds = static_cast<int32_t>(SystemCommandKind::Slider) + 1;

// One body per id of its own and per group or kind; empty for a command
// still to be built. Each family of commands puts its bodies in, as the
// script's command families do.
struct SystemCommandTable {
    std::array<SystemCommandBody, kSystemCommandIds> byId{};
    std::array<SystemCommandBody, kSystemCommandKinds> byKind{};
};

inline void Register(SystemCommandTable& table, int32_t id, SystemCommandBody body) {
    if (id >= 0 && id < kSystemCommandIds) table.byId[static_cast<size_t>(id)] = body;
}
inline void Register(SystemCommandTable& table, SystemCommandKind kind, SystemCommandBody body) {
    table.byKind[static_cast<size_t>(kind)] = body;
}

// The families of commands, each putting its bodies in the table: the bars
// of play and the menus' system bar (play_commands.cpp); the list scroll bar
// and the save bar's arrows (scroll_commands.cpp); the save list's slots,
// pages and edit modes (save_list_commands.cpp); the configuration menu's
// pages, restore button and its own items (config_commands.cpp); the groups
// and kinds (group_commands.cpp); the gallery's sound bar, slideshow bar and
// tabs (gallery_commands.cpp).
void RegisterPlayCommands(SystemCommandTable& table);
void RegisterScrollCommands(SystemCommandTable& table);
void RegisterSaveListCommands(SystemCommandTable& table);
void RegisterConfigCommands(SystemCommandTable& table);
void RegisterGroupCommands(SystemCommandTable& table);
void RegisterGalleryCommands(SystemCommandTable& table);

// The id carries a command of its own, built or not.
bool HasOwnSystemCommand(int32_t id);
// The group or kind by which an id without a command of its own acts, given
// the button's kind bits; nothing for any other kind, whose command does
// nothing. The groups are the id ranges from FirstColourButtonId on.
std::optional<SystemCommandKind> SystemCommandKindOf(int32_t id, int32_t buttonKind);
// What the log calls an id's own command, or a group or kind; empty for an
// id without a command of its own.
std::string_view SystemCommandName(int32_t id);
std::string_view SystemCommandKindName(SystemCommandKind kind);

// The body the command of a live button runs: its id's own, else its group's
// or kind's; null while that is still to be built, and for any other kind.
SystemCommandBody FindSystemCommandBody(int32_t id, int32_t buttonKind);
// Puts another body in place of an id's or a kind's and returns the previous
// one, which the caller puts back when done. For harnesses that watch the
// commands; ids without a command of their own are ignored.
SystemCommandBody ReplaceSystemCommandBody(int32_t id, SystemCommandBody body);
SystemCommandBody ReplaceSystemCommandBody(SystemCommandKind kind, SystemCommandBody body);

// Writes to the log that this part of the player's system is not built yet,
// where a body still to come is asked for.
void LogNotBuiltYet(std::string_view what);
