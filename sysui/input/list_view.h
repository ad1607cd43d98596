#pragma once
#include <cstdint>
#include <optional>

#include "sysui/input/menu_list.h"

class CScrollBar;

// A list the keys and the wheel scroll: a row of the menu lists with where
// it stands, from the list scroll bar when one is up, else from the row's
// scroll variable (the save lists show 119 saves a page of
// GameDefinition.SaveSlotCount at a time).
struct ListView {
    int32_t row = -1;
    CScrollBar* bar = nullptr;
    int32_t position = 0, total = 0, page = 0;

    MenuListRow& Row() const;
    // The last position: the total less a page, at least 0.
    int32_t Last() const;
    // The list goes to p (held to 0 ... Last()): the scroll bar and the
    // row's scroll variable take it, and the list's owner lays it out again.
    void MoveTo(int32_t p);
    // The object that lays the list out: the row's owner, for the save lists
    // the save list's owner when none is bound.
    CObject* Owner() const;
};

// The list of a row with the scroll bar that is up.
ListView ViewOfRow(int32_t row);
// The open menu's list (in SystemMode::MenuOpen); none without a row, or
// without a scroll bar for a list that is not a save list.
std::optional<ListView> OpenMenuList();
// The save bar's slots of the play.
ListView InPlaySlotList();
