#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "scene/object.h"

// The configuration menu: one tall frame of four pages that scrolls in the
// menus' list area, with the configuration items and their labels. The
// system commands act on its items; the menu builds, scrolls, fades and
// closes them. While it is open it is g_systemUi.ConfigMenuHandle.
class CConfigMenu : public CObject {
public:
    static constexpr int32_t kPages = 4;
    static constexpr int32_t kPriority = 105017;
    // The menu slides in from this far left of its place.
    static constexpr int32_t kSlide = 48;

    CConfigMenu();

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    // Fades out; its radios, sliders and labels go with the fade, its
    // toggles when the menu dies and takes its children with it.
    void Close() override;
    // Follows the list's scroll position.
    void Refresh() override;

    // The scroll position of page k: the heights of the pages above it.
    int32_t PageOffset(int32_t page) const;
    // Draws label i again (after a key, a font or a colour changed).
    void RefreshString(int32_t label);
    // The height of all four pages.
    int32_t Height() const { return height; }
    // The label of that row while it is shown, else null.
    CObject* Label(int32_t row) const {
        return row >= 0 && static_cast<size_t>(row) < labels_.size() ? labels_[static_cast<size_t>(row)].Get() : nullptr;
    }

    // Whether the item of that id is on the menu for what the player has
    // unlocked: the voice switches, system voices and mascots show either
    // the real button (unlocked) or its locked placeholder.
    static bool PassesUnlockFilter(int32_t id);

private:
    void MakeItems();
    void MakeLabels();

    // The page pictures' cells and their animation times.
    std::array<int32_t, kPages> pageCells_{};
    std::array<int32_t, kPages> pageTimes_{};
    std::array<int32_t, kPages> pageHeights_{};
    std::vector<CObjectHandle> labels_;
};
