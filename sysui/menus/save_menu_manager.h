#pragma once
#include <cstdint>

#include "scene/object.h"

// The owner of the save list, one per play: it lives with the bars of play
// from one LoadSystem to the next. It opens the slots one after another,
// follows the list's position and keeps the new-save mark on the newest
// save's slot.
class CSaveMenuManager : public CObject {
public:
    // The variable a save made from the list marks with 1 (-1 none), and the
    // save number the list starts at.
    CSaveMenuManager(int32_t markedVariable, int32_t firstNumber);

    void Update() override;
    // A save or load list opens: the variable a save made from it marks (-1
    // none), and the slots open again one after another.
    void SetNewSlot(int32_t markedVariable);
    // The list closes: no variable is marked and the slots go back to the
    // save bar; the manager itself stays.
    void Close() override;
    // The list's position moved: the slots shift their displays.
    void Refresh() override;

    int32_t MarkedVariable() const { return markedVariable_; }
    int32_t FirstNumber() const { return firstNumber_; }

private:
    void PlaceNewMark();

    int32_t markedVariable_;
    int32_t firstNumber_;
    CObjectHandle mark_;
};
