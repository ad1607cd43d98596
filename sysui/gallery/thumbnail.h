#pragma once
#include <cstdint>

#include "core/counter.h"
#include "scene/object.h"

// One cell of a gallery list page: what the list entry behind it is and
// whether the player has unlocked it. It fades in and out with the
// interface and pulses in the first interface colour while it has the
// gallery's focus; the gallery hit-tests, highlights and opens it. Its
// number is the cell, x and y the cell's top-left corner.
class CThumbnail : public CObject {
public:
    void Update() override;
    void Close() override;
    void Show() override;
    void Hide() override;
    // The gallery's focus arrives: the highlight rises and the pulse starts
    // over.
    void Activate() override;
    // Inside the cell, and only for a cell with an entry.
    bool HitTest(int32_t px, int32_t py) override;
    // The focus leaves.
    virtual void ClearHighlight();

    bool HasEntry() const { return hasEntry_ != 0; }
    bool IsUnlocked() const { return unlocked_ != 0; }
    bool IsHighlighted() const { return highlighted_ != 0; }
    int32_t HighlightColour() const { return colour_; }

protected:
    CThumbnail(int32_t cell, int32_t px, int32_t py);

    // The first frame of a row of GameDefinition.GalleryCellRows; -1 none.
    static int32_t CellPattern(int32_t slot);
    // The width and height of the cell from a pattern of the system sheet.
    void SizeFrom(int32_t pattern);
    // The draw word and its parameter of the fading states (3, 6, 9):
    // blended at the fade's value.
    int32_t FadeAlpha() const { return uiCounter.GetValueTo(256); }

    CCounter highlight_;
    CCounter pulse_;
    uint8_t highlighted_ = 0;
    uint8_t hasEntry_ = 0;
    uint8_t unlocked_ = 0;
    int32_t colour_ = 0;
};
