/*
 * Turns a button's id and kind bits into the function its command runs. An id inside one of the
 * own-command rows uses the by-id slot and looks no further, even if that slot is empty; any other
 * id is first classed as a group or kind and then uses the by-kind slot. Both sets of slots sit in
 * one table, filled by the families' register functions on first use. The replace functions write
 * into that same table, so a swapped body is what later lookups return.
 */
#include "sysui/commands/system_command_table.h"

namespace {

using Id = SystemButtonId;

// The ids that carry a command of their own, one row per command; a row of
// several ids is one command that tells them apart itself.
struct OwnCommand {
    int32_t first, last;
    std::string_view name;
};

// A body registered under an id that no row covers is never found by id, because the lookup asks
// these rows first. A new command therefore needs a row here as well as its registration, placed
// in ascending order of id.
constexpr OwnCommand kOwnCommands[] = {
    {Id::ScrollTrack, Id::ScrollTrack, "scroll track"},
    {Id::ScrollUp, Id::ScrollUp, "scroll up"},
    {Id::ScrollDown, Id::ScrollDown, "scroll down"},
    {Id::PinControlBar, Id::PinControlBar, "pin the control bar"},
    {Id::HideWindows, Id::HideWindows, "hide the windows"},
    {Id::ReplayVoice, Id::ReplayVoice, "replay the voice"},
    {Id::BackStep, Id::BackStep, "back step"},
    {Id::OpenBacklog, Id::OpenBacklog, "open the backlog"},
    {Id::AutoMode, Id::AutoMode, "auto mode"},
    {Id::SkipMode, Id::SkipMode, "skip mode"},
    {Id::JumpNextChoice, Id::JumpNextChoice, "jump to the next choice"},
    {Id::OpenSaveMenu, Id::OpenSaveMenu, "open the save list"},
    {Id::OpenLoadMenu, Id::OpenLoadMenu, "open the load list"},
    {Id::OpenConfigMenu, Id::OpenConfigMenu, "open the configuration menu"},
    {Id::SaveBarUp, Id::SaveBarUp, "save bar up"},
    {Id::SaveSlot, Id::SaveSlot + 19, "save slot"},
    {Id::SaveBarDown, Id::SaveBarDown, "save bar down"},
    {Id::PinSaveBar, Id::PinSaveBar, "pin the save bar"},
    {Id::ReturnToTitle, Id::ReturnToTitle, "return to the title"},
    {Id::ExitGame, Id::ExitGame, "leave the game"},
    {Id::CloseMenu, Id::CloseMenu, "close the menu"},
    {Id::PinAutoBar, Id::PinAutoBar, "pin the auto bar"},
    {Id::StopAuto, Id::StopAuto, "stop auto mode"},
    {Id::PinSkipBar, Id::PinSkipBar, "pin the skip bar"},
    {Id::StopSkip, Id::StopSkip, "stop skip mode"},
    {Id::SavePage, Id::SavePage + 4, "save list page"},
    {Id::SaveMoveMode, Id::SaveMoveMode, "move saves"},
    {Id::SaveDeleteMode, Id::SaveDeleteMode, "delete saves"},
    {Id::SaveCommentMode, Id::SaveCommentMode, "edit a save's comment"},
    {Id::ConfigPage, Id::ConfigPage + 3, "configuration page"},
    {Id::RestoreDefaults, Id::RestoreDefaults, "restore the defaults"},
    {Id::GalleryView, Id::GalleryView, "view the gallery's picture"},
    {Id::BgmPrevious, Id::BgmPrevious, "previous music"},
    {Id::BgmPlay, Id::BgmPlay, "play the music"},
    {Id::BgmNext, Id::BgmNext, "next music"},
    {Id::BgmStop, Id::BgmStop, "stop the music"},
    {Id::LeaveGallery, Id::LeaveGallery, "leave the gallery"},
    {Id::PinSlideshowBar, Id::PinSlideshowBar, "pin the slideshow bar"},
    {Id::ViewerBack, Id::ViewerBack, "back to the picture list"},
    {Id::ViewerPrevious, Id::ViewerPrevious, "previous picture"},
    {Id::ViewerNext, Id::ViewerNext, "next picture"},
    {Id::GalleryCG, Id::GalleryChara, "gallery tab"},
    {Id::DefaultMenuColour, Id::DefaultMenuColour, "default menu colour"},
    {Id::ToggleSetting118, Id::ToggleSetting118, "toggle setting 118"},
    {Id::FontDialog, Id::FontDialog, "font dialog"},
    {Id::FontPrevious, Id::FontPrevious, "previous font"},
    {Id::FontNext, Id::FontNext, "next font"},
    {Id::AssignKeyA, Id::AssignKeyConfigMenu, "assign a key or pad button"},
};

// The rows ascend without overlapping and stay inside the by-id table.
constexpr bool RowsAscend() {
    // The lowest id the coming row may start at. After the save slot row, which ends at SaveSlot +
    // 19, it is SaveSlot + 20, so a row starting at SaveSlot + 19 would stop the build.
    int32_t next = 0;
    for (const OwnCommand& row : kOwnCommands) {
        if (row.first < next || row.last < row.first) return false;
        next = row.last + 1;
    }
    // Equality is allowed because next is one past the last id used. The last row ends at
    // AssignKeyConfigMenu, which makes next exactly kSystemCommandIds. This bound, with the start
    // at 0, is what lets the functions below index byId without a check of their own.
    return next <= kSystemCommandIds;
}
static_assert(RowsAscend(), "a row of own commands repeats or overlaps another");

// Both ends of a row count as inside it. Since rows cannot overlap, the first match is the only
// one, and the pointer stays valid because the rows are static.
const OwnCommand* FindOwnCommand(int32_t id) {
    for (const OwnCommand& row : kOwnCommands) {
        if (id >= row.first && id <= row.last) return &row;
    }
    return nullptr;
}

// Indexed by the value of SystemCommandKind, so the names must keep the order of the enum. A name
// left out at the end would still compile and read as empty.
constexpr std::string_view kKindNames[kSystemCommandKinds] = {
    "backlog jump", "backlog voice", "text colour", "voice switch", "system voice",
    "mascot",       "radio",         "toggle",      "slider",
};

// The end is excluded, so one group's end can be the next one's start: FirstVoiceSwitchButtonId is
// no text colour but already a voice switch.
bool InRange(int32_t id, int32_t first, int32_t end) { return id >= first && id < end; }

// The slots start null, and those no family fills stay null, which the caller takes as a command
// not built.
SystemCommandTable BuildTable() {
    SystemCommandTable table{};
    RegisterPlayCommands(table);
    RegisterScrollCommands(table);
    RegisterSaveListCommands(table);
    RegisterConfigCommands(table);
    RegisterGroupCommands(table);
    RegisterGalleryCommands(table);
    return table;
}

// Built on the first call rather than at program start, so it does not depend on the order in
// which static objects are set up. The reference is not const because the replace functions change
// the slots.
SystemCommandTable& Table() {
    static SystemCommandTable table = BuildTable();
    return table;
}

}  // namespace

bool HasOwnSystemCommand(int32_t id) { return FindOwnCommand(id) != nullptr; }

// The order of the tests decides. The backlog bits win over any id range, and the ranges win over
// the radio, toggle and slider bits: a slider whose id lies in the text colour range is a
// TextColour, not a Slider. Own commands are not considered here, so callers check for those
// first.
std::optional<SystemCommandKind> SystemCommandKindOf(int32_t id, int32_t buttonKind) {
    using K = SystemCommandKind;
    if (buttonKind & ButtonKind::BacklogJump) return K::BacklogJump;
    if (buttonKind & ButtonKind::BacklogVoice) return K::BacklogVoice;
    // The generated groups follow each other without gaps.
    if (InRange(id, FirstColourButtonId, FirstVoiceSwitchButtonId)) return K::TextColour;
    if (InRange(id, FirstVoiceSwitchButtonId, FirstSystemVoiceButtonId)) return K::VoiceSwitch;
    if (InRange(id, FirstSystemVoiceButtonId, FirstMascotButtonId)) return K::SystemVoice;
    if (InRange(id, FirstMascotButtonId, FirstFlagButtonId)) return K::Mascot;
    if (buttonKind & ButtonKind::AnyRadio) return K::Radio;
    if (buttonKind & ButtonKind::AnyToggle) return K::Toggle;
    if (buttonKind & ButtonKind::AnySlider) return K::Slider;
    return std::nullopt;
}

std::string_view SystemCommandName(int32_t id) {
    const OwnCommand* row = FindOwnCommand(id);
    return row ? row->name : std::string_view{};
}

// The kind is used as an index unchecked and must be one of the enum's values.
std::string_view SystemCommandKindName(SystemCommandKind kind) { return kKindNames[static_cast<size_t>(kind)]; }

SystemCommandBody FindSystemCommandBody(int32_t id, int32_t buttonKind) {
    // No fallback to the kind: an own id with an empty slot gives null even when its button
    // carries a toggle bit.
    if (HasOwnSystemCommand(id)) return Table().byId[static_cast<size_t>(id)];
    const std::optional<SystemCommandKind> kind = SystemCommandKindOf(id, buttonKind);
    return kind ? Table().byKind[static_cast<size_t>(*kind)] : nullptr;
}

// Changes the slot of this one id, not of its whole row: replacing SaveSlot leaves SaveSlot + 1 to
// SaveSlot + 19 as they were. Null comes back both for an ignored id and for a slot that was
// empty.
SystemCommandBody ReplaceSystemCommandBody(int32_t id, SystemCommandBody body) {
    if (!HasOwnSystemCommand(id)) return nullptr;
    SystemCommandBody& slot = Table().byId[static_cast<size_t>(id)];
    const SystemCommandBody previous = slot;
    slot = body;
    return previous;
}

// Affects every button that resolves to this kind, whatever its id.
SystemCommandBody ReplaceSystemCommandBody(SystemCommandKind kind, SystemCommandBody body) {
    SystemCommandBody& slot = Table().byKind[static_cast<size_t>(kind)];
    const SystemCommandBody previous = slot;
    slot = body;
    return previous;
}
