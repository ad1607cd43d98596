#pragma once
#include <cstdint>

#include "sysui/widgets/button.h"

// One visible slot of the save list: the button 15 + slot, showing save
// number SaveListTop + slot.
//
// A shell until the save list comes: it carries the slot's id, kind and
// masks, and shows, hits and registers nothing.
class CSaveMenu : public CButton {
public:
    explicit CSaveMenu(int32_t slot);

    void Update() override {}
    void Draw(CSurface&, int32_t, int32_t) override {}
    bool HitTest(int32_t, int32_t) override { return false; }

    int32_t Slot() const { return slot_; }

    // The slots the game shows: GameDefinition.SaveSlotCount, held to the 20
    // that the list has room for.
    static int32_t VisibleCount();

private:
    int32_t slot_;
};
