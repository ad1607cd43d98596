#pragma once
#include <cstdint>
#include <string_view>

#include "sysui/system_mode.h"
#include "sysui/system_ui_state.h"

// What the other folders use of the player's system: its shared state
// (g_systemUi), the information line, the help balloon, whether a choice is
// open and the save comment's edit box. The main game object's members that
// open and close the menus, carry out a button's command, hold the focus and
// read the system input (CMain::ExecuteSystemCommand, CMain::CloseSystemMenu,
// CMain::ClearFocus, CMain::RefreshHoveredChip, CMain::UpdateSystemInput) are
// declared with the main game object and live in sysui/ too.

// --- The system interface's build (system_ui_build.cpp) -------------------
// The script's LoadSystem, also run by a load with the save's set: records
// the name in the game state (cut to its field on a whole character) and,
// when it is not the record loaded now (letter case aside), switches the game
// definition to it, reloads the system sprite sheet and builds the bars of
// play, the save list's owner and slots and the mode icon anew. True when
// the definition was switched. A record that cannot be loaded keeps the
// definition and both names as they were (so that a later call tries again)
// and still builds the interface anew; false.
bool LoadSystem(std::string_view recordName);

// --- The information line (overlays/info_line.cpp) -------------------------
// Replaces the line at the bottom of the screen with the text when the
// info-line setting is on. Colour kind 0 or 1.
void ShowInfoMessage(std::string_view text, int32_t colourKind, int32_t flag);
void CloseInfoMessage();

// --- The help balloon (overlays/help_chip.cpp) -------------------------------
// Closes the open help balloon, if any.
void CloseHelpChip();

// --- The choices (choice/choice_menus.cpp) ---------------------------------
// A choice menu, or a choice among the script's objects, is open.
bool IsChoiceOpen();

// --- The save comment (dialogs/save_comment_box.cpp) -----------------------
// The edit box in which the player types a save's comment over the save
// list: while it is open the game stands still and a click outside it ends
// the editing.
bool IsSaveCommentBoxOpen();
// Stores the box's text as the comment of the slot being edited.
void CommitSaveComment();
// Closes the box and drops its font.
void CloseSaveCommentBox();

// --- The gallery (gallery/play_list.cpp) -----------------------------------
// Empties the gallery's music play list.
void PlayListClear();
