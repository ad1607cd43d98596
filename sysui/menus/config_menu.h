#pragma once
#include <cstdint>

#include "scene/object.h"

// The configuration menu: one tall frame of four pages that scrolls in the
// menus' list area, with the configuration items and their labels. The
// system commands act on its items; the menu builds, scrolls and closes
// them. While it is open it is g_systemUi.ConfigMenuHandle.
//
// A stand-in until the configuration menu comes: it says so in the log when
// it opens, shows nothing and has no height.
class CConfigMenu : public CObject {
public:
    CConfigMenu();

    // Closing lets it go at once.
    void Close() override;

    // The scroll position of page k: the heights of the pages above it.
    int32_t PageOffset(int32_t page) const;
    // Draws label i again (after a key, a font or a colour changed).
    void RefreshString(int32_t label);
    // The height of all four pages.
    int32_t Height() const { return 0; }
};
