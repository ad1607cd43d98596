#pragma once
#include <cstdint>

#include "scene/object.h"

// What the turning transition does with its captured picture.
enum class TurnFadeMode : int32_t {
    InFromBlack = 0,
    OutToBlack = 1,
    InFromWhite = 2,
    OutToWhite = 3,
};

// Turns the captured screen by a quarter turn about its vertical
// (directions 0 and 2) or horizontal (1 and 3) axis while it fades: the in
// modes from edge-on to facing, the out modes from facing to edge-on, always
// on black.
class CTurnFade : public CObject {
public:
    CTurnFade(int32_t timeWord, int32_t mode, int32_t direction);
    // The out modes leave the screen black: the turn ends on black even when
    // it fades to white.
    ~CTurnFade() override;

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

private:
    int32_t mode_;
    int32_t direction_;
};
