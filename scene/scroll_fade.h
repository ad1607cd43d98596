#pragma once
#include <cstdint>

#include "scene/object.h"

// Slides the captured screen in from (or out to) a screen away in one of
// eight directions, on black, while it fades, shows a white band or stays
// plain. Modes are FadeMode 0 to 7.
class CScrollFade : public CObject {
public:
    // direction: 1 right, then clockwise in eighths of a turn to 8 up-right;
    // 0 and any other number stay in place.
    CScrollFade(int32_t timeWord, int32_t mode, int32_t direction);
    // The out modes leave black: the slid-away picture uncovers it.
    ~CScrollFade() override;

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

private:
    int32_t mode_;
};
