#pragma once
#include <cstdint>
#include <memory>

#include "core/counter.h"
#include "scene/object.h"

class CAnime;

// One streak of the radial lines: it appears at a random angle at its
// distance from the centre, pointing along that angle, and fades out over
// its lifetime. Made only by CRadialLineManager.
class CRadialLine : public CObject {
public:
    CRadialLine(std::shared_ptr<CAnime> set, int32_t centreX, int32_t centreY, int32_t distance, int32_t width,
                int32_t height, int32_t brightness, int32_t lifetime, int32_t red, int32_t green, int32_t blue);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

    void SetLook(int32_t width, int32_t height, int32_t red, int32_t green, int32_t blue);

    static constexpr int32_t kPriority = 103003;

    // Position in pixels in x and y.
    int32_t angle_ = 0;  // even, 0 to 65,534
    int32_t red_ = 0, green_ = 0, blue_ = 0;
    int32_t scaleX_ = 0, scaleY_ = 0;
    CCounter brightness_;

private:
    std::shared_ptr<CAnime> set_;
};
