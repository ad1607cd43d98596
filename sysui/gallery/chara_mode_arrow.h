#pragma once
#include <cstdint>

#include "scene/object.h"

// An arrow of the character viewer's selector rows: arrow i belongs to row
// i / 2, even ones point left and odd ones right (rows
// GameDefinition.CharaArrowRows [0] and [1] of the system sheet). The
// gallery hit-tests and focuses it; while focused it glows and pulses in
// the first interface colour.
class CCharaModeArrow : public CObject {
public:
    CCharaModeArrow(int32_t index, int32_t px, int32_t py);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;
    void Show() override;
    void Hide() override;
    // The focus arrives: the glow rises and pulses.
    void Activate() override;
    bool HitTest(int32_t px, int32_t py) override;
    // The focus leaves: the glow falls away.
    void StopGlow();

    bool IsGlowing() const { return glowing_ != 0; }
    int32_t GlowStrength() const { return alpha; }
    int32_t GlowColour() const { return colour_; }

private:
    uint8_t glowing_ = 0;
    int32_t pulse_ = 0;
    int32_t pulseStep_ = 4;
    int32_t colour_ = 0;
};
