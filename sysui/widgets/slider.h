#pragma once
#include <cstdint>

#include "core/system_button_def.h"
#include "sysui/widgets/button.h"

// A button whose value is an integer setting between 0 and its maximum: a
// knob on a track of the table row's width. The knob is the normal row; the
// off and focused rows give the two arrows shown beside the knob of the
// focused slider while the keys adjust it. A maximum or width below 1 (a
// mistake of the game's table) leaves the slider inert: it shows nothing,
// takes no pointer and changes nothing.
class CSlider : public CButton {
public:
    // Placed by its parent, which every owner gives. The bound setting is
    // held to the range at once.
    CSlider(CObject* parent, int32_t id);

    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    bool HitTest(int32_t px, int32_t py) override;

    // The bound setting := v held to 0 ... maximum (the keys' steps).
    void SetValue(int32_t v);
    // The bound setting from the pointer's x on the track, snapped to the
    // nearest step (a drag).
    void SetValueFromPointer(int32_t pointerX);
    // The value for a pointer x against a track at trackX: what a drag
    // sets.
    static int32_t ValueAt(int32_t pointerX, int32_t trackX, int32_t width, int32_t maximum);

    // The bound setting, 0 when it names nothing.
    int32_t Value() const;
    int32_t Maximum() const { return maximum_; }
    bool IsUsable() const { return maximum_ >= 1 && width >= 1; }

private:
    int32_t* Bound() const;

    SettingRef setting_;
    int32_t maximum_ = 0;
    int32_t leftArrow_ = -1;
    int32_t rightArrow_ = -1;
};
