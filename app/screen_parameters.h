#pragma once
#include <cstdint>

#include "core/counter.h"

// The parts of the screen-wide parameters that the main game object holds:
// animated values ramped by the screen setters and stepped once per logic
// pass, read by the frame composition.

struct ShakeParameters {
    CCounter amplitude;
    int32_t flags = 0;
    int32_t period = 0;  // frames
    int32_t countdown = 0;
    int32_t fixedAngle = 0;
    int32_t toggle = 0;
    int32_t fromX = 0, fromY = 0;
    int32_t toX = 0, toY = 0;
};

// Displacement of each row (X) or column (Y) by a cosine; the raster and
// the wave members each hold one.
struct RasterParameters {
    CCounter amplitude;
    CCounter phaseSpeed;
    int32_t lineStep = 0;
    int32_t phase = 0;  // 65,536ths of a turn
};

struct NoiseParameters {
    CCounter amplitude;
    CCounter probability;  // percent
};

struct PinbokeParameters {
    int32_t pattern = 0;  // 0 to 4
    CCounter strength;
    CCounter spread;
    CCounter rings;
};

struct TrailParameters {
    CCounter opacity;  // 256 = no trail
    CCounter zoomOut;  // pixels
    CCounter shift;    // pixels per frame
    int32_t angle = 0;  // 65,536ths of a turn
};

// The camera and screen values as they were when the last picture was
// shown.
struct SavedCameraValues {
    int32_t cameraZoom = 0;
    int32_t cameraX = 0, cameraY = 0;
    int32_t zoomX = 0, zoomY = 0;
    int32_t zoomCentreX = 0, zoomCentreY = 0;
    int32_t scrollX = 0, scrollY = 0;
};

// The screen-wide parameters as the main game object holds them (CMain
// derives from this, so they are CMain::ScreenTone and so on): the screen
// setters ramp them, the screen-effect advance steps them once per logic pass
// and the frame composition reads them. The first counter of each group is
// the one an effect wait tests.
struct ScreenParameters {
    ShakeParameters Shake;
    int32_t ScreenToneMode = 0;
    CCounter ScreenTone[3];  // level or red; green; blue
    CCounter CameraZoom;
    CCounter CameraPosition[2];
    SavedCameraValues SavedCamera;
    CCounter ScreenZoom[2];
    CCounter ScreenZoomCentre[2];
    CCounter ScreenRotate;
    CCounter ScreenTurn[2];
    TrailParameters ScreenTrail;
    CCounter ScreenScroll[2];
    RasterParameters ScreenRasterX, ScreenRasterY;
    RasterParameters ScreenWaveX, ScreenWaveY;
    NoiseParameters ScreenNoiseX, ScreenNoiseY;
    PinbokeParameters ScreenPinboke;
    CCounter ScreenMosaic;
    CCounter ScreenClip[4];  // left, top, right, bottom
    CCounter BackColour[3];  // red, green, blue
};

// The main game object's screen parameters, for the code that needs nothing
// else of it; null while no main game object exists.
ScreenParameters* MainScreenParameters();

// A counter that already sits at `value`.
inline CCounter FinishedCounter(int32_t value) {
    CCounter c;
    c.to = value;
    return c;
}

