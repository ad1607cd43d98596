#pragma once
#include <cstdint>

#include "sysui/bars/bar.h"

// The page tabs under the list of an open menu: the save and load lists'
// five pages and their move, delete and comment modes, or the config
// menu's four pages and its restore button. It slides in from the left edge
// as it fades in, and once closed slides out and goes. Made only for those
// three menus.
class CTabBar : public CBar {
public:
    CTabBar();

    void Update() override;
    void Close() override;

    // The save/load tabs while SystemMenuType is the save or load list, else
    // the config tabs.
    static bool ForSaveOrLoadList();
};
