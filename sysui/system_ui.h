#pragma once
#include <cstdint>
#include <string_view>

#include "scene/object.h"
#include "sysui/system_mode.h"
#include "sysui/system_ui_state.h"

// What the other folders use of the player's system: its shared state
// (g_systemUi), the information line, the music title banner, the help
// balloon, whether a choice is open, whether a menu comes or goes, and the
// save comment's edit box. The main game object's members that open and
// close the menus, carry out a button's command, hold and move the focus and
// read the system input (CMain::ExecuteSystemCommand, CMain::OpenSystemMenu,
// CMain::SetFocus, CMain::MoveFocusVertical, CMain::UpdateSystemInput and the
// others) are declared with the main game object and live in sysui/ too.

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

// --- The menus (menus/system_menus.cpp) -------------------------------------
// Every visible save slot takes the display of the slot delta places away,
// in the order that reads each neighbour before it is overwritten; 0 does
// nothing. The save list's owner calls it when the list scrolls.
void ShiftSaveSlots(int32_t delta);
// The visible slots that show a save from first to last (save numbers) read
// it again, and an open balloon follows; after a save, an auto-save's turn of
// the ring, a delete or a move (menus/save_menu_manager.cpp).
void RefreshShownSaves(int32_t first, int32_t last);
// A list's first shown item from the settings file held to the list: 0 to
// the last page's start (total - page).
void ClampListTop(int32_t& top, int32_t total, int32_t page);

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

// --- The help balloon (overlays/help_chip.cpp, overlays/event_info.cpp) -----
// One balloon at a time, in g_systemUi.HelpChipHandle; each of these first
// closes the one that is open.
// The help line of a focused button beside it, when the help-balloon
// setting is on and the text is not empty: placement is a
// HelpChipPlacement (overlays/help_chip.h); clamp keeps it on the screen
// along the placement's free axis.
void ShowHelpChip(std::string_view text, CObject* anchor, int32_t placement, bool clamp);
// The balloon of an event of EventTable at a point: its title, its cast and
// up to two further lines, opening above the point or below it. Nothing for
// an event the table lacks.
void ShowEventInfo(int32_t event, int32_t anchorX, int32_t anchorY, bool above);
// Closes the open balloon, if any.
void CloseHelpChip();
// The detail of a save slot's save beside the focused slot, at a
// HelpChipPlacement (menus/save_info_balloon.cpp).
void ShowSaveInfo(CObject* slot, int32_t placement);

// --- The menus (menus/) ----------------------------------------------------
// A menu or the choice menu is still fading in or out, so the system input
// and the menus' opening wait: the backlog screen or a visible save slot
// opening or closing, the configuration menu not yet (or no longer) shown,
// the choice menu opening or closing (app/main_modes.cpp).
bool IsMenuInTransition();
// The open configuration menu's label of that row of ConfigLabelTable shows
// its value anew (the key assignments, the text colours), or all of them;
// nothing while the menu is closed (menus/config_labels.cpp).
void RefreshConfigLabel(int32_t label);
void RefreshConfigLabels();

// --- The choices (choice/choice_menus.cpp) ---------------------------------
// A choice menu, or a choice among the script's objects, is open.
bool IsChoiceOpen();
// The choice menu of the game state's SelectTexts. A menu open with the same
// texts takes the new states of the game state instead (false); otherwise
// the new menu replaces any open one (true).
bool OpenChoiceMenu();
// The choice among the script objects marked as buttons, in place of any
// open one; it takes its first focus at once.
void OpenObjectChoice();
// The script answers the open object choice for the player; false when none
// is open.
bool DecideObjectChoice(int32_t number);
// The choice's default focus, for the keys and the pad: the menu's current
// answer (or its first shown one), the object choice's current button (or
// its first). False when nothing could take it or no choice is open.
bool FocusChoiceDefault();
// The open choice's own focus goes (a system button takes it over).
void ClearChoiceFocus();
// An answer or a button of the open choice holds the focus.
bool ChoiceHasFocus();

// --- The save comment (dialogs/save_comment_box.cpp) -----------------------
// The edit box in which the player types a save's comment over the save
// list: while it is open the game stands still and a click outside it ends
// the editing.
bool IsSaveCommentBoxOpen();
// Stores the box's text as the comment of the slot being edited.
void CommitSaveComment();
// Closes the box and drops its font.
void CloseSaveCommentBox();

// --- The gallery (gallery/) ------------------------------------------------
// Empties the gallery's play list: the badges go and the cursor is at the
// end (gallery/play_list.h holds the rest of it).
void PlayListClear();
// The open gallery's list follows the list scroll bar; direction -1 or 1
// for a step of the wheel, 0 for a jump (gallery/list_scroll.cpp).
void ScrollGalleryList(int32_t direction);
