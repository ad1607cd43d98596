#pragma once
#include <cstdint>

#include "scene/object.h"

// The backdrop of an open system menu: it freezes the scene in a snapshot
// when it is made, then fades in a fill of the player's menu colour and the
// pattern "Interlace.png" over it. Closing lets the live scene show again
// behind it as it fades out.
class CMenuBG : public CObject {
public:
    CMenuBG();

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;

    static constexpr int32_t kShownState = 2, kClosingState = 5;
    static constexpr const char* kPatternImage = "Interlace.png";
};
