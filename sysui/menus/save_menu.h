#pragma once
#include <cstdint>

#include "sysui/widgets/button.h"

// One visible slot of the save list: the button 15 + slot, showing save
// number SaveListTop + slot.
//
// A shell until the save list comes: it carries the slot's id, kind and
// masks, and shows, hits and registers nothing; what the system commands ask
// of a slot does nothing yet.
class CSaveMenu : public CButton {
public:
    explicit CSaveMenu(int32_t slot);

    void Update() override {}
    void Draw(CSurface&, int32_t, int32_t) override {}
    bool HitTest(int32_t, int32_t) override { return false; }

    int32_t Slot() const { return slot_; }

    // Shows the save SaveListTop + slot afresh (delta 0), or takes the
    // display of the slot delta places away.
    void LoadDisplay(int32_t delta);
    // Opens the comment editor over the slot.
    void EditComment();

    // The slots the game shows: GameDefinition.SaveSlotCount, held to the 20
    // that the list has room for.
    static int32_t VisibleCount();

private:
    int32_t slot_;
};
