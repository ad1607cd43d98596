#pragma once
#include <cstdint>
#include <initializer_list>

#include "scene/object.h"

// Where GameDefinition.BarLayout keeps each bar's background row and x.
struct BarLayoutSlot {
    static constexpr int ControlRow = 0, ControlX = 1, AutoRow = 2, AutoX = 3, SkipRow = 4, SkipX = 5,
                         SystemRow = 6, SystemX = 7, SoundRow = 8, SoundX = 9, SaveRow = 10, QuickConfigRow = 11,
                         SaveLoadTabRow = 12, ConfigTabRow = 13;
};

// What the system bars share: a background row of the system sprite sheet
// (its first frame's pattern as the bar's cell and size), the buttons the
// bar owns as children, so that they slide and fade with it, and the UI
// counter that moves and fades the bar. Each bar draws its cell blended at
// its alpha.
class CBar : public CObject {
public:
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

    // The background row of the sheet; -1 for none.
    int32_t Row() const { return row_; }

    // The frames of the interface fades at the player's menu fade speed.
    static int32_t FadeFrames();

protected:
    explicit CBar(int32_t row);

    // The buttons of the ids, as the bar's children: a CSlider for a slider
    // kind whose normal row is given, a CButton for any other kind whose
    // normal or focused row is given; ids without a row of the button table
    // are left out.
    void MakeButtons(std::initializer_list<int32_t> ids);
    void MakeButtons(int32_t first, int32_t last);
    // The counter as at creation: linear, 0 to n over n frames, at its start.
    void ArmCounter();
    // The counter's share of n.
    int32_t Share(int32_t n) const { return uiCounter.GetValueTo(n); }

private:
    void MakeButton(int32_t id);

    int32_t row_;
};
