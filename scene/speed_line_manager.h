#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/counter.h"
#include "scene/object.h"
#include "scene/object_handle.h"

class CAnime;
class CSpeedLine;

// The speed lines over the whole scene: spawns streaks at its rate, hands
// every live streak the parameters as they ramp, and dies when the rate has
// ramped to 0 and its last streak is gone, or at once when the alpha, width
// or height has ramped to 0 (its streaks, its children, with it).
class CSpeedLineManager : public CObject {
public:
    CSpeedLineManager();

    void Update() override;

    // Ramps every parameter over the frames (easing 0x10000 accelerating,
    // 0x20000 decelerating); colour 0x00RRGGBB, alpha in 256ths. Ignored
    // while input is disabled on the manager.
    void SetParameters(int32_t rate, int32_t easing, int32_t frames, int32_t colour, int32_t angle, int32_t speed,
                       int32_t width, int32_t height, int32_t alpha);
    // The alpha to 0 over the frames, linearly; 0 frames: at once.
    void FadeOut(int32_t frames);

    size_t LineCount() const { return lines_.size(); }
    static constexpr int64_t kMaxLinesPerFrame = 256;

    CCounter rate, angle, speed, width, height, alpha, red, green, blue;
    uint8_t autoKill = 1;

private:
    std::shared_ptr<CAnime> set_;
    std::vector<CObjectHandleOf<CSpeedLine>> lines_;
    int32_t accumulator_ = 0;
};
