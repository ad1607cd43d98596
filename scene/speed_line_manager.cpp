/*
 * Turns ramping counters into a stream of speed lines. SetParameters and FadeOut only set the
 * counters going; Update steps them, passes the new values to the live lines, and then spawns more
 * from a credit that grows with rate times speed. Handles in lines_ let it notice lines that have
 * killed themselves, which also decides when the manager itself may die.
 */
#include "scene/speed_line_manager.h"

#include <algorithm>

#include "scene/anime.h"
#include "scene/anime_manager.h"
#include "scene/line_ramp.h"
#include "scene/object_layer.h"
#include "scene/object_manager.h"
#include "scene/speed_line.h"

CSpeedLineManager::CSpeedLineManager() : set_(GetAnime("SpeedLine.spm")) {
    layer = ObjectLayer::Overlay;
    // SetParameters does nothing while this is 0, so it has to be set before the first ramp.
    inputEnabled = 1;
}

void CSpeedLineManager::SetParameters(int32_t rateTo, int32_t easing, int32_t frames, int32_t colour,
                                      int32_t angleTo, int32_t speedTo, int32_t widthTo, int32_t heightTo,
                                      int32_t alphaTo) {
    if (!inputEnabled) return;
    RampLineParameter(rate, easing, frames, rateTo);
    RampLineParameter(angle, easing, frames, angleTo);
    RampLineParameter(speed, easing, frames, speedTo);
    RampLineParameter(width, easing, frames, widthTo);
    RampLineParameter(height, easing, frames, heightTo);
    RampLineParameter(alpha, easing, frames, alphaTo);
    // Each colour channel ramps on its own counter, so a fade between colours never carries from
    // one channel into another; 0xFF8000 sets the goals 255, 128 and 0.
    RampLineParameter(red, easing, frames, (colour >> 16) & 0xFF);
    RampLineParameter(green, easing, frames, (colour >> 8) & 0xFF);
    RampLineParameter(blue, easing, frames, colour & 0xFF);
}

// The fade starts from the alpha of the moment, even in the middle of a ramp. A negative frame
// count is treated as 1.
void CSpeedLineManager::FadeOut(int32_t frames) { alpha.Init(frames == 0 ? 0 : std::max(frames, 1), alpha.GetValue(), 0); }

void CSpeedLineManager::Update() {
    for (CCounter* c : {&rate, &angle, &speed, &width, &height, &alpha, &red, &green, &blue}) c->Next();

    // Dead handles must go first, since the loop below uses each remaining one without a check.
    std::erase_if(lines_, [](const CObjectHandleOf<CSpeedLine>& h) { return !h.Get(); });
    const int32_t a = angle.GetValue(), v = speed.GetValue(), w = width.GetValue(), h = height.GetValue(),
                  al = alpha.GetValue(), r = red.GetValue(), g = green.GetValue(), b = blue.GetValue();
    for (auto& line : lines_) line->SetParameters(a, v, w, h, al, r, g, b);

    // One line per 1,000 of credit; without a way to size a line (no set or
    // an empty first pattern) the credit is spent all the same.
    const bool sized = set_ && set_->GetPatternCount() > 0 && set_->GetPatternWidth(0) > 0 &&
                       set_->GetPatternHeight(0) > 0;
    // With rate 30 and speed 50 a frame earns 1500: one line is due and 500 is carried over, so
    // the next frame has 2000 and owes two.
    const int64_t credit = int64_t{accumulator_} + int64_t{rate.GetValue()} * v;
    const int64_t due = credit >= 1000 ? credit / 1000 : 0;
    // A negative rate or speed cannot run the credit out of its range.
    accumulator_ = static_cast<int32_t>(std::max<int64_t>(credit - due * 1000, INT32_MIN / 2));
    // The credit is already spent here, so frames with zero alpha or size save up no burst for
    // later, and lines above the cap are dropped rather than postponed.
    if (al > 0 && w > 0 && h > 0 && sized) {
        // However large the rate, a frame spawns a bounded number of lines.
        for (int64_t i = 0; i < std::min<int64_t>(due, kMaxLinesPerFrame); ++i) {
            auto* line = new CSpeedLine(h, set_, a, v, w, al, r, g, b);
            if (g_pObjectManager) g_pObjectManager->AddChild(this, line);
            lines_.emplace_back(line);
        }
    }

    // A finished rate waits for the lines still flying, whereas a zero alpha, width or height
    // leaves nothing to see. Clearing autoKill keeps the manager for another ramp.
    if (autoKill && ((EndedAtZero(rate) && lines_.empty()) || EndedAtZero(alpha) || EndedAtZero(width) ||
                     EndedAtZero(height)))
        Kill();
}
