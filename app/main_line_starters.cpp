/*
 * Starts or changes the two line effects, speed lines and radial lines. Both methods first record
 * the converted parameters in g_gameState, and stop there during a quick skip, so the state is up
 * to date although nothing was drawn. Otherwise they reuse the effect's manager, or add one when
 * its handle is empty, and pass it the same values.
 */
#include "app/main.h"
#include "core/script_units.h"
#include "core/time_word.h"
#include "scene/object_manager.h"
#include "scene/radial_line_manager.h"
#include "scene/scene_handles.h"
#include "scene/speed_line_manager.h"
#include "script/game_state.h"

void CMain::StartSpeedLines(int32_t t, int32_t rate, int32_t angle, int32_t speed, int32_t width, int32_t height,
                            int32_t alphaPercent, int32_t colour) {
    const int32_t alpha = PercentTo256(alphaPercent);
    // Alpha is kept already converted from percent, so code that reads the state back must not
    // convert it again. The time word t is not recorded.
    g_gameState.SpeedLineState = {rate, angle, speed, width, height, alpha, colour};
    if (QuickSkipActive) return;
    if (!SpeedLineManagerHandle && g_pObjectManager)
        SpeedLineManagerHandle = g_pObjectManager->Add(new CSpeedLineManager());
    if (auto* m = static_cast<CSpeedLineManager*>(SpeedLineManagerHandle.Get()))
        m->SetParameters(rate, t & static_cast<int32_t>(0xFFFF0000u), ScriptFrames(t), colour, angle, speed, width,
                         height, alpha);
}

void CMain::StartRadialLines(int32_t t, int32_t rate, int32_t centreX, int32_t centreY, int32_t distance,
                             int32_t width, int32_t height, int32_t brightnessPercent, int32_t lifetime,
                             int32_t colour) {
    const int32_t brightness = PercentTo256(brightnessPercent);
    const int32_t frames = ScriptFrames(lifetime);
    g_gameState.RadialLineState = {rate, centreX, centreY, distance, width, height, brightness, frames, colour};
    if (QuickSkipActive) return;
    if (!RadialLineManagerHandle && g_pObjectManager)
        RadialLineManagerHandle = g_pObjectManager->Add(new CRadialLineManager());
    // The upper 16 bits of t are passed on separately from its frame count: 0x0002001E gives
    // 0x00020000 here.
    if (auto* m = static_cast<CRadialLineManager*>(RadialLineManagerHandle.Get()))
        m->SetParameters(rate, t & static_cast<int32_t>(0xFFFF0000u), ScriptFrames(t), centreX, centreY, distance,
                         width, height, brightness, frames, colour);
}
