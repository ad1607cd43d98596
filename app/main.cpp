/*
 * Puts the game back to the state of a new game. Reset saves the read marks, clears the
 * script-visible state, then stops the waits, auto mode and skip mode, while ResetScreenParameters
 * sets the live screen counters without a ramp. Both take the screen size from g_gameDef, which
 * must be filled in beforehand.
 */
#include "app/main.h"

#include "core/game_definition.h"
#include "script/game_state.h"
#include "sysui/system_ui.h"

CMain::CMain() = default;

CMain::~CMain() { Shutdown(); }

bool CMain::Reset() {
    // Goes before the clearing, so that the marks come from the play being left.
    StoreReadFlags();
    ClearGameState(g_gameState, g_gameDef.ScreenWidth, g_gameDef.ScreenHeight);
    ResetScreenParameters();
    WaitBGMMark = 0;
    AutoSaveRequest = 0;
    g_systemUi.AutoModeFlag = 0;
    g_systemUi.SkipModeFlag = 0;
    Flags[0] = 0;
    return true;
}

// The neutral screen: no shake, tone, distortion, clip or background colour;
// the camera and the screen zoom centred at 100 %. Rotation, turn, trail
// zoom and shift, scroll and the phase speeds keep their values.
void CMain::ResetScreenParameters() {
    // Whole pixels: a width of 1280 gives 640, an odd 801 gives 400.
    const int32_t cx = g_gameDef.ScreenWidth / 2;
    const int32_t cy = g_gameDef.ScreenHeight / 2;

    Shake.period = 0;
    Shake.countdown = 0;
    Shake.fixedAngle = 0;
    Shake.toX = 0;
    Shake.toY = 0;
    ScreenToneMode = 0;
    for (CCounter& c : ScreenTone) c = FinishedCounter(0);
    CameraZoom = FinishedCounter(256);
    CameraPosition[0] = FinishedCounter(cx);
    CameraPosition[1] = FinishedCounter(cy);
    // The saved view gets the same neutral values as the live counters, so a cross transition does
    // not start from the previous play's view.
    SavedCamera.cameraZoom = 256;
    SavedCamera.cameraX = cx;
    SavedCamera.cameraY = cy;
    ScreenZoom[0] = FinishedCounter(256);
    ScreenZoom[1] = FinishedCounter(256);
    SavedCamera.zoomX = 256;
    SavedCamera.zoomY = 256;
    ScreenZoomCentre[0] = FinishedCounter(cx);
    ScreenZoomCentre[1] = FinishedCounter(cy);
    SavedCamera.zoomCentreX = cx;
    SavedCamera.zoomCentreY = cy;
    // 256 is the trail with no earlier frames kept: 256 / (0 + 1).
    ScreenTrail.opacity = FinishedCounter(256);
    SavedCamera.scrollX = 0;
    SavedCamera.scrollY = 0;
    // Pointers let the loop change the members themselves; a list of values would reset copies.
    for (RasterParameters* r : {&ScreenRasterX, &ScreenRasterY, &ScreenWaveX, &ScreenWaveY}) {
        r->amplitude = FinishedCounter(0);
        r->lineStep = 0;
        r->phase = 0;
    }
    ScreenNoiseX.amplitude = FinishedCounter(0);
    ScreenNoiseX.probability = FinishedCounter(0);
    ScreenNoiseY.amplitude = FinishedCounter(0);
    ScreenNoiseY.probability = FinishedCounter(0);
    ScreenPinboke.pattern = 0;
    ScreenPinboke.strength = FinishedCounter(0);
    ScreenPinboke.spread = FinishedCounter(0);
    ScreenPinboke.rings = FinishedCounter(0);
    ScreenMosaic = FinishedCounter(0);
    for (CCounter& c : ScreenClip) c = FinishedCounter(0);
    for (CCounter& c : BackColour) c = FinishedCounter(0);
}
