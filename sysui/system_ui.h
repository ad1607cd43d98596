#pragma once
#include <cstdint>
#include <string_view>

#include "sysui/system_mode.h"
#include "sysui/system_ui_state.h"

// What the other folders use of the player's system: its shared state
// (g_systemUi), the information line, the music title banner, the help
// balloon, whether a choice is open and the save comment's edit box. The main game object's members that
// open and close the menus, carry out a button's command, hold the focus and
// read the system input (CMain::ExecuteSystemCommand, CMain::CloseSystemMenu,
// CMain::ClearFocus, CMain::RefreshHoveredChip, CMain::UpdateSystemInput) are
// declared with the main game object and live in sysui/ too.

// --- The information line (overlays/info_line.cpp) -------------------------
// Closes the line at the bottom of the screen and, when the text is not
// empty and the info-line setting is on, shows the text there: a result in
// colour kind 0, a prompt in kind 1, a refusal whatever the kind when the
// flag is not 0.
void ShowInfoMessage(std::string_view text, int32_t colourKind, int32_t flag);
void CloseInfoMessage();

// --- The music title banner (overlays/bgm_name.cpp) --------------------------
// A piece of the music table starts: the banner shown closes, and the
// piece's title slides in for a while when the banner setting is on.
void ShowBGMName(int32_t bgmNumber);
void CloseBGMName();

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
