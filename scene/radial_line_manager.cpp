/*
 * Spawns streaks at a ramped rate and steers the live ones. Each Update advances the counters,
 * drops emptied handles, passes size and colour to the surviving lines, spawns new ones and last
 * tests whether to kill itself. Centre, distance, brightness and lifetime reach a line only at its
 * construction, so ramping them leaves live lines as they are.
 */
#include "scene/radial_line_manager.h"

#include <algorithm>

#include "core/game_definition.h"
#include "scene/anime.h"
#include "scene/anime_manager.h"
#include "scene/line_ramp.h"
#include "scene/object_layer.h"
#include "scene/object_manager.h"
#include "scene/radial_line.h"

CRadialLineManager::CRadialLineManager() : set_(GetAnime("RadialLine.spm")) {
    layer = ObjectLayer::Overlay;
    inputEnabled = 1;
    // Finished counters resting at the middle of the screen.
    centreX.to = g_gameDef.ScreenWidth / 2;
    centreY.to = g_gameDef.ScreenHeight / 2;
}

void CRadialLineManager::SetParameters(int32_t rateTo, int32_t easing, int32_t frames, int32_t centreXTo,
                                       int32_t centreYTo, int32_t distanceTo, int32_t widthTo, int32_t heightTo,
                                       int32_t brightnessTo, int32_t lifetimeTo, int32_t colour) {
    if (!inputEnabled) return;
    RampLineParameter(rate, easing, frames, rateTo);
    RampLineParameter(centreX, easing, frames, centreXTo);
    RampLineParameter(centreY, easing, frames, centreYTo);
    RampLineParameter(distance, easing, frames, distanceTo);
    RampLineParameter(width, easing, frames, widthTo);
    RampLineParameter(height, easing, frames, heightTo);
    RampLineParameter(brightness, easing, frames, brightnessTo);
    RampLineParameter(lifetime, easing, frames, lifetimeTo);
    // 0x00FF8000 ramps towards red 255, green 128 and blue 0.
    RampLineParameter(red, easing, frames, (colour >> 16) & 0xFF);
    RampLineParameter(green, easing, frames, (colour >> 8) & 0xFF);
    RampLineParameter(blue, easing, frames, colour & 0xFF);
}

void CRadialLineManager::FadeOut(int32_t frames) {
    // Negative frames count as one. While autoKill is set, reaching 0 also makes Update kill the
    // manager.
    brightness.Init(frames == 0 ? 0 : std::max(frames, 1), brightness.GetValue(), 0);
}

void CRadialLineManager::Update() {
    for (CCounter* c :
         {&rate, &centreX, &centreY, &distance, &width, &height, &brightness, &lifetime, &red, &green, &blue})
        c->Next();

    // A killed line has emptied its handle, so this must come before the loop that dereferences
    // them.
    std::erase_if(lines_, [](const CObjectHandleOf<CRadialLine>& h) { return !h.Get(); });
    const int32_t w = width.GetValue(), h = height.GetValue(), r = red.GetValue(), g = green.GetValue(),
                  b = blue.GetValue();
    for (auto& line : lines_) line->SetLook(w, h, r, g, b);

    // From 0, a rate of 40 makes 2 lines and keeps 8; the next frame has 48, makes 3 and keeps 0.
    // Lines above the cap are dropped, since all of due is deducted.
    const int64_t credit = int64_t{accumulator_} + rate.GetValue();
    const int64_t due = credit >= 16 ? credit / 16 : 0;
    // A negative rate cannot run the credit out of its range.
    accumulator_ = static_cast<int32_t>(std::max<int64_t>(credit - due * 16, INT32_MIN / 2));
    // However large the rate, a frame spawns a bounded number of lines.
    for (int64_t i = 0; i < std::min<int64_t>(due, kMaxLinesPerFrame); ++i) {
        auto* line = new CRadialLine(set_, centreX.GetValue(), centreY.GetValue(), distance.GetValue(), w, h,
                                     brightness.GetValue(), lifetime.GetValue(), r, g, b);
        // As a child, the line is killed together with this manager.
        if (g_pObjectManager) g_pObjectManager->AddChild(this, line);
        lines_.emplace_back(line);
    }

    // A rate of 0 waits for the last streak; the other three end the live streaks too.
    if (autoKill && ((EndedAtZero(rate) && lines_.empty()) || EndedAtZero(brightness) || EndedAtZero(width) ||
                     EndedAtZero(height)))
        Kill();
}
