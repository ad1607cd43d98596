#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/counter.h"
#include "scene/object.h"
#include "scene/object_handle.h"

class CAnime;
class CRadialLine;

// The radial lines about a centre: spawns streaks at its rate (one per 16),
// hands the live ones their size and colour as they ramp, and dies when the
// rate has ramped to 0 and its last streak is gone, or at once when the
// start brightness, width or height has ramped to 0.
class CRadialLineManager : public CObject {
public:
    // The centre starts in the middle of the screen.
    CRadialLineManager();

    void Update() override;

    // Ramps every parameter over the frames (easing as the speed lines');
    // brightness in 256ths, lifetime in frames, colour 0x00RRGGBB. Ignored
    // while input is disabled on the manager.
    void SetParameters(int32_t rate, int32_t easing, int32_t frames, int32_t centreX, int32_t centreY,
                       int32_t distance, int32_t width, int32_t height, int32_t brightness, int32_t lifetime,
                       int32_t colour);
    // The start brightness to 0 over the frames, linearly; 0: at once.
    void FadeOut(int32_t frames);

    size_t LineCount() const { return lines_.size(); }
    static constexpr int64_t kMaxLinesPerFrame = 256;

    CCounter rate, centreX, centreY, distance, width, height, brightness, lifetime, red, green, blue;
    uint8_t autoKill = 1;

private:
    std::shared_ptr<CAnime> set_;
    std::vector<CObjectHandleOf<CRadialLine>> lines_;
    int32_t accumulator_ = 0;
};
