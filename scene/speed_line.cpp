/*
 * Moves one streak across the screen in a straight line and draws it as a rotated, scaled and
 * tinted pattern. The constructor stores the parameters and then picks a starting point on an edge
 * the motion leads away from. After that Update advances the position and kills the line beyond a
 * margin, while SetParameters may change angle, speed, size and tint in mid-flight without
 * touching the position.
 */
#include "scene/speed_line.h"

#include <cstdlib>

#include "core/game_definition.h"
#include "core/math_tables.h"
#include "core/random_seed.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"
#include "scene/line_ramp.h"
#include "scene/object_layer.h"

int32_t WrapLineAngle(int32_t angle) {
    // The added 0x1000000 is 256 whole turns, so it leaves the remainder alone: -16384 becomes
    // 49152. Angles further below zero still give a negative remainder, which the next line lifts
    // by one turn.
    const int64_t r = (int64_t{angle} + 0x1000000) % 65536;
    return static_cast<int32_t>(r < 0 ? r + 65536 : r);
}

namespace {

// A random place along an edge of the given length, where a line of length h
// may start just before it: (rnd mod (length + h) - h) x 256.
int32_t EdgePlace(int32_t length, int32_t h) {
    const int64_t span = int64_t{length} + h;
    const int64_t r = NextRandom();
    // With length 600 and h 100 the place runs from -100 to 599, so a line can start partly before
    // the edge's beginning.
    const int64_t place = span > 0 ? r % span - h : -int64_t{h};
    return static_cast<int32_t>(place * 256);
}

}  // namespace

CSpeedLine::CSpeedLine(int32_t height, std::shared_ptr<CAnime> set, int32_t angle, int32_t speed, int32_t width,
                       int32_t alpha, int32_t red, int32_t green, int32_t blue)
    : set_(std::move(set)) {
    layer = ObjectLayer::Overlay;
    priority = kPriority;
    parallaxNumX = 0;
    parallaxNumY = 0;
    // This must precede the placement below, which reads the wrapped angle_ both in exact
    // comparisons and as a table index.
    SetParameters(angle, speed, width, height, alpha, red, green, blue);

    const int32_t w = g_gameDef.ScreenWidth;
    const int32_t h = g_gameDef.ScreenHeight;
    const int32_t t = angle_;
    const int32_t length = height_;
    // At an exact quarter turn only one edge will do: angle 0 moves right, so the line starts on
    // the left edge.
    if (t == 0) {
        x = 0;
        y = EdgePlace(h, length);
    } else if (t == 16384) {
        x = EdgePlace(w, length);
        y = 0;
    } else if (t == 32768) {
        x = w * 256;
        y = EdgePlace(h, length);
    } else if (t == 49152) {
        x = EdgePlace(w, length);
        y = h * 256;
    } else {
        // A line moving mostly sideways enters mostly through a side.
        const int32_t q = NextRandom() % 100;
        // The sine as a rounded percentage: a table value of 724 gives 71, so 71 draws in 100
        // choose the top or bottom edge and the rest a side.
        const int32_t s = (g_sinTable[t] * 100 + 512) >> 10;
        if (q < std::abs(s)) {
            x = EdgePlace(w, length);
            y = t < 32768 ? 0 : h * 256;
        } else {
            x = t < 16384 || t > 49152 ? 0 : w * 256;
            y = EdgePlace(h, length);
        }
    }
}

void CSpeedLine::SetParameters(int32_t angle, int32_t speed, int32_t width, int32_t height, int32_t alpha,
                               int32_t red, int32_t green, int32_t blue) {
    angle_ = WrapLineAngle(angle);
    speed_ = speed;
    width_ = width;
    height_ = height;
    alpha_ = alpha;
    red_ = red;
    green_ = green;
    blue_ = blue;
    const bool sized = set_ && set_->GetPatternCount() > 0;
    // Pattern 0 is measured because Draw uses that same pattern.
    scaleX_ = sized ? LineScale(width, set_->GetPatternWidth(0)) : 0;
    scaleY_ = sized ? LineScale(height, set_->GetPatternHeight(0)) : 0;
}

void CSpeedLine::Update() {
    const int64_t step = int64_t{speed_} * 256;
    // The table values count 1024 as one, so speed 10 at angle 0 adds 2560, which is 10 pixels in
    // 256ths.
    x = static_cast<int32_t>(x + ((g_cosTable[angle_] * step + 512) >> 10));
    y = static_cast<int32_t>(y + ((g_sinTable[angle_] * step + 512) >> 10));
    // Height plus width is a margin wide enough for the streak at any angle, so it is not cut off
    // while part of it could still show.
    const int64_t d = int64_t{height_} + width_;
    const int64_t px = x >> 8;
    const int64_t py = y >> 8;
    if (px < -d || py < -d || px > g_gameDef.ScreenWidth + d || py > g_gameDef.ScreenHeight + d) Kill();
}

void CSpeedLine::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (!set_ || set_->GetPatternCount() == 0) return;
    const uint32_t colour = LineTint(red_, green_, blue_, alpha_);
    set_->DrawPatternRotate(0, target, offsetX + x / 256, offsetY + y / 256, scaleX_, scaleY_, angle_, 0, 0,
                            static_cast<int32_t>(DrawMode::TintAdd), static_cast<int32_t>(colour));
}
