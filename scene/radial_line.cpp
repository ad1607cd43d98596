/*
 * Places one tinted streak around a centre and fades it until it kills itself. The constructor
 * fixes the angle, the position and the brightness ramp, while SetLook can renew scale and colour
 * later. Update advances the ramp, and Draw turns its current value into the tint.
 */
#include "scene/radial_line.h"

#include <algorithm>

#include "core/math_tables.h"
#include "core/random_seed.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"
#include "scene/line_ramp.h"
#include "scene/object_layer.h"

CRadialLine::CRadialLine(std::shared_ptr<CAnime> set, int32_t centreX, int32_t centreY, int32_t distance,
                         int32_t width, int32_t height, int32_t brightness, int32_t lifetime, int32_t red,
                         int32_t green, int32_t blue)
    : set_(std::move(set)) {
    layer = ObjectLayer::Overlay;
    priority = kPriority;
    // A numerator of 0 takes the scroll out of the drawing position; shake still applies.
    parallaxNumX = 0;
    parallaxNumY = 0;
    SetLook(width & 0xFFFFFF, height & 0xFFFFFF, red, green, blue);
    angle_ = NextRandom() * 2;
    // With distance 100 and a table value of 1024, (102400 + 512) >> 10 is 100, so x lies 100 left
    // of the centre; the 512 rounds to nearest.
    x = static_cast<int32_t>(centreX - ((int64_t{distance} * g_cosTable[angle_] + 512) >> 10));
    y = static_cast<int32_t>(centreY - ((int64_t{distance} * g_sinTable[angle_] + 512) >> 10));
    brightness_.Init(std::max(lifetime, 1), brightness, 0);
    if (lifetime == 0) brightness_.Finish();
}

void CRadialLine::SetLook(int32_t width, int32_t height, int32_t red, int32_t green, int32_t blue) {
    // Without a pattern to measure, both scales become 0.
    const bool sized = set_ && set_->GetPatternCount() > 0;
    scaleX_ = sized ? LineScale(width, set_->GetPatternWidth(0)) : 0;
    scaleY_ = sized ? LineScale(height, set_->GetPatternHeight(0)) : 0;
    red_ = red;
    green_ = green;
    blue_ = blue;
}

void CRadialLine::Update() {
    brightness_.Next();
    if (brightness_.IsEnd()) Kill();
}

void CRadialLine::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (!set_ || set_->GetPatternCount() == 0) return;
    const uint32_t colour = LineTint(red_, green_, blue_, brightness_.GetValue());
    set_->DrawPatternRotate(0, target, offsetX + x, offsetY + y, scaleX_, scaleY_, angle_, 0, 0,
                            static_cast<int32_t>(DrawMode::TintAdd), static_cast<int32_t>(colour));
}
