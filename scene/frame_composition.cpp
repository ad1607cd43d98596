/*
 * Composes one frame. The screen-wide effect values are read once, the scene, a running transition
 * or a plain fill is drawn, and the result passes through up to five stages in a fixed order:
 * zoom, rows, columns, mosaic, trail. With no effect active the layers go straight to the target;
 * otherwise they go to work surface A, and StageChain hands the current image and its rectangle
 * from stage to stage. A flag tells a stage whether another follows, so that the last one writes
 * to the target. The trail picture is kept between frames. Overlays are drawn last, untouched by
 * the stages.
 */
#include <algorithm>
#include <cstdint>

#include "app/screen_parameters.h"
#include "app/skip_level.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "graphics/draw.h"
#include "graphics/draw_mode.h"
#include "graphics/raster_params.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "scene/object.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/shake_offset.h"
#include "scene/visual.h"

namespace {

// The screen-wide values one frame is composed with.
struct FrameEffects {
    // The defaults are neutral, so ReadEffects can leave a field alone and its stage stays off.
    // Zoom and trail opacity count in 256ths, where 256 changes nothing.
    int32_t zoomX = 256, zoomY = 256;
    int32_t centreX = 0, centreY = 0;
    int32_t angleZ = 0, angleY = 0, angleX = 0;
    uint32_t toneMode = 0;
    int32_t toneParam = 0;
    int32_t trailOpacity = 256, trailZoom = 0, trailShift = 0, trailAngle = 0;
    int32_t rasterXAmp = 0, rasterXStep = 0, rasterXPhase = 0;
    int32_t rasterYAmp = 0, rasterYStep = 0, rasterYPhase = 0;
    int32_t waveXAmp = 0, waveXStep = 0, waveXPhase = 0;
    int32_t waveYAmp = 0, waveYStep = 0, waveYPhase = 0;
    int32_t noiseXAmp = 0, noiseXPercent = 0, noiseYAmp = 0, noiseYPercent = 0;
    int32_t pinbokePattern = 0, pinbokeStrength = 0, pinbokeSpread = 0, pinbokeRings = 0;
    int32_t mosaic = 0;
    Rect clip;
    ShakeDisplacement shake;
    uint32_t backColour = 0;

    // An empty or inverted rectangle counts as no clip at all, not as a clip that hides
    // everything.
    bool ClipValid() const { return clip.right - clip.left > 0 && clip.bottom - clip.top > 0; }
    bool Angled() const { return angleZ != 0 || angleY != 0 || angleX != 0; }
    bool Pinboke() const { return pinbokeStrength > 0 && pinbokeSpread > 0 && pinbokeRings > 0; }
    bool Trail() const { return trailOpacity < 256; }
    bool RowsRun() const { return rasterXAmp > 0 || waveXAmp > 0 || noiseXAmp > 0; }
    bool ColumnsRun() const { return rasterYAmp > 0 || waveYAmp > 0 || noiseYAmp > 0; }
    // The zoom stage also does the tone, the blur and the turning, so each of these starts it even
    // at a zoom of 256.
    bool FirstStageRuns() const {
        return zoomX != 256 || zoomY != 256 || toneMode != 0 || Pinboke() || Angled();
    }
    // An effect left out of this test would not run on its own, because RenderFrame would then
    // bypass the chain. The clip is not part of it: the direct path applies it with SetClip.
    bool AnyActive() const { return FirstStageRuns() || RowsRun() || ColumnsRun() || mosaic > 0 || Trail(); }
};

// Only the low byte of each channel is kept, so 256 becomes 0 and not 255. (255, 128, 0) packs to
// 0xFF8000.
uint32_t PackColour(int32_t r, int32_t g, int32_t b) {
    return (static_cast<uint32_t>(r & 255) << 16) | (static_cast<uint32_t>(g & 255) << 8) |
           static_cast<uint32_t>(b & 255);
}

Pixel32 Opaque(uint32_t rgb) { return Pixel32{0xFF000000u | rgb}; }

// A tone at its neutral value leaves toneMode at 0 and so does not start the zoom stage: 256 for
// mode 1, 0 for mode 2, white for mode 9, black for mode 10. Modes 1 and 2 use the first value
// alone.
void ReadTone(const ScreenParameters& m, FrameEffects& e) {
    const int32_t a = m.ScreenTone[0].GetValue();
    const int32_t g = m.ScreenTone[1].GetValue();
    const int32_t b = m.ScreenTone[2].GetValue();
    switch (m.ScreenToneMode) {
        case 1:
            if (a < 256) e.toneMode = DrawMode::Darken, e.toneParam = a;
            break;
        case 2:
            if (a > 0) e.toneMode = DrawMode::Lighten, e.toneParam = a;
            break;
        case 9:
            if (!(a == 255 && g == 255 && b == 255))
                e.toneMode = DrawMode::Tint, e.toneParam = static_cast<int32_t>(PackColour(a, g, b));
            break;
        case 10:
            if (a != 0 || g != 0 || b != 0)
                e.toneMode = DrawMode::Brighten, e.toneParam = static_cast<int32_t>(PackColour(a, g, b));
            break;
        default: break;
    }
}

void ReadView(const ScreenParameters& m, FrameEffects& e) {
    e.zoomX = m.ScreenZoom[0].GetValue();
    e.zoomY = m.ScreenZoom[1].GetValue();
    e.centreX = m.ScreenZoomCentre[0].GetValue();
    e.centreY = m.ScreenZoomCentre[1].GetValue();
    e.angleZ = m.ScreenRotate.GetValue();
    e.angleY = m.ScreenTurn[0].GetValue();
    e.angleX = m.ScreenTurn[1].GetValue();
}

void ReadRaster(const RasterParameters& r, int32_t& amp, int32_t& step, int32_t& phase) {
    amp = r.amplitude.GetValue();
    step = r.lineStep;
    phase = r.phase;
}

// The result is neutral without screen parameters, and also when effects are wanted while
// SnapHandle is set. Without effects only the zoom, its centre and the angles are read, so the
// back colour stays black.
FrameEffects ReadEffects(bool withEffects) {
    FrameEffects e;
    e.centreX = g_gameDef.ScreenWidth / 2;
    e.centreY = g_gameDef.ScreenHeight / 2;
    const ScreenParameters* m = MainScreenParameters();
    if (!m) return e;
    if (!withEffects) {
        ReadView(*m, e);
    } else if (!SnapHandle) {
        ReadTone(*m, e);
        // A running transition is never zoomed or turned.
        if (!TransitionHandle) ReadView(*m, e);
        e.trailOpacity = m->ScreenTrail.opacity.GetValue();
        // 24 is the trail's margin above and below the screen. Pulled in by 24 at each edge, the
        // old picture is still h + 48 - 48 = h pixels high and just fills the screen.
        e.trailZoom = std::max(m->ScreenTrail.zoomOut.GetValue(), -24);
        e.trailShift = std::min(m->ScreenTrail.shift.GetValue(), 6144);
        e.trailAngle = m->ScreenTrail.angle;
        ReadRaster(m->ScreenRasterX, e.rasterXAmp, e.rasterXStep, e.rasterXPhase);
        ReadRaster(m->ScreenRasterY, e.rasterYAmp, e.rasterYStep, e.rasterYPhase);
        ReadRaster(m->ScreenWaveX, e.waveXAmp, e.waveXStep, e.waveXPhase);
        ReadRaster(m->ScreenWaveY, e.waveYAmp, e.waveYStep, e.waveYPhase);
        e.noiseXAmp = m->ScreenNoiseX.amplitude.GetValue();
        e.noiseXPercent = m->ScreenNoiseX.probability.GetValue();
        e.noiseYAmp = m->ScreenNoiseY.amplitude.GetValue();
        e.noiseYPercent = m->ScreenNoiseY.probability.GetValue();
        e.pinbokePattern = m->ScreenPinboke.pattern;
        e.pinbokeStrength = m->ScreenPinboke.strength.GetValue();
        e.pinbokeSpread = m->ScreenPinboke.spread.GetValue();
        e.pinbokeRings = m->ScreenPinboke.rings.GetValue();
        e.mosaic = m->ScreenMosaic.GetValue();
        e.clip = Rect{m->ScreenClip[0].GetValue(), m->ScreenClip[1].GetValue(), m->ScreenClip[2].GetValue(),
                      m->ScreenClip[3].GetValue()};
        e.shake = ShakeOffset;
        e.backColour =
            PackColour(m->BackColour[0].GetValue(), m->BackColour[1].GetValue(), m->BackColour[2].GetValue());
    }
    // The composition divides by the zoom: a zoom of 0 or below is the
    // smallest zoom there is.
    e.zoomX = std::max(e.zoomX, 1);
    e.zoomY = std::max(e.zoomY, 1);
    if (SkipLevel >= kMaxSkipLevel) e.trailOpacity = 256;
    return e;
}

// The unit offsets of the blurred copies, one row per pattern.
struct PinbokeOffset {
    int8_t x, y;
};
constexpr PinbokeOffset kPinboke0[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr PinbokeOffset kPinboke1[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                       {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
constexpr PinbokeOffset kPinboke2[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
constexpr PinbokeOffset kPinboke3[] = {{-1, 0}, {1, 0}};
constexpr PinbokeOffset kPinboke4[] = {{0, -1}, {0, 1}};
struct PinbokeRow {
    const PinbokeOffset* offsets;
    size_t count;
};
// The index is the pattern number, which ZoomStage checks to be 0 to 4; a new row needs that check
// widened. Row 1 contains (0, 0), so each of its rings also redraws the picture in place.
constexpr PinbokeRow kPinbokeRows[] = {{kPinboke0, std::size(kPinboke0)}, {kPinboke1, std::size(kPinboke1)},
                                       {kPinboke2, std::size(kPinboke2)}, {kPinboke3, std::size(kPinboke3)},
                                       {kPinboke4, std::size(kPinboke4)}};

Rect Moved(const Rect& r, int32_t dx, int32_t dy) { return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The stages read the current image S inside R and write the next one.
struct StageChain {
    CSurface* target;
    CSurface* a;
    CSurface* b;
    CSurface* s;
    Rect r;
    int32_t w, h, mx, my;

    CSurface* Other() const { return s == a ? b : a; }
    // On a 640 x 480 screen with trail margins of 32 and 24 this is (0, 0, 704, 528), and OnTarget
    // is (-32, -24, 672, 504): the same size, with the margins hanging outside the screen.
    Rect Whole() const { return Rect{0, 0, w + 2 * mx, h + 2 * my}; }
    Rect OnTarget() const { return Rect{-mx, -my, w + mx, h + my}; }
};

// Has to be the first stage: it writes to B without asking Other, which is right only while S is
// still A.
void ZoomStage(StageChain& c, const FrameEffects& e, bool later) {
    CSurface* d;
    Rect dr;
    // Here RenderFrame has already picked a source rectangle that matches the zoom, so filling the
    // whole destination from it does the zooming. With a clip or an angle the source does not
    // depend on the zoom, and the destination is scaled instead.
    if (!e.ClipValid() && !e.Angled()) {
        d = later ? c.b : c.target;
        dr = later ? c.Whole() : c.OnTarget();
    } else {
        const int64_t cx = e.centreX, cy = e.centreY;
        // Scales the screen's edges about the zoom centre. With width 640, centre 320 and zoom
        // 512, left is 320 - 640 = -320 and right is 320 + 640 = 960.
        dr = Rect{static_cast<int32_t>(cx - ((cx * e.zoomX) >> 8)), static_cast<int32_t>(cy - ((cy * e.zoomY) >> 8)),
                  static_cast<int32_t>(cx + (((c.w - cx) * e.zoomX) >> 8)),
                  static_cast<int32_t>(cy + (((c.h - cy) * e.zoomY) >> 8))};
        if (later) {
            d = c.b;
            dr = Moved(dr, c.mx, c.my);
        } else {
            d = c.target;
        }
        // The turned or shrunk picture need not cover the destination.
        d->Clear(Opaque(e.backColour));
    }
    // The pivot is the middle of the scaled picture, not the zoom centre. The blurred copies below
    // keep it although their rectangles move.
    const int32_t centreX = (dr.left + dr.right) / 2;
    const int32_t centreY = (dr.top + dr.bottom) / 2;
    c.s->BltRotate(*d, dr, c.r, centreX, centreY, e.angleZ, e.angleY, e.angleX, e.toneMode, e.toneParam);
    const bool blurred = e.pinbokePattern >= 0 && e.pinbokePattern <= 4 && e.pinbokeStrength != 0 &&
                         e.pinbokeSpread != 0;
    if (blurred) {
        // Rings are spaced evenly and grow fainter outwards. With 3 rings, spread 8 and strength
        // 128, n is 4: the distances are 2, 4 and 6, the opacities 128, 96 and 64. Dividing by one
        // more than the ring count keeps the last ring inside the spread and above zero opacity.
        const int64_t n = int64_t{e.pinbokeRings} + 1;
        const PinbokeRow& row = kPinbokeRows[e.pinbokePattern];
        for (int64_t i = 1; i < n; ++i) {
            const auto d2 = static_cast<int32_t>(i * e.pinbokeSpread / n);
            const auto opacity = static_cast<int32_t>(e.pinbokeStrength - (i - 1) * e.pinbokeStrength / n);
            for (size_t k = 0; k < row.count; ++k) {
                const Rect moved = Moved(dr, -row.offsets[k].x * d2, -row.offsets[k].y * d2);
                // The blend takes the place of the tone arguments, so the tone goes only into the
                // first picture, drawn before the rings.
                c.s->BltRotate(*d, moved, c.r, centreX, centreY, e.angleZ, e.angleY, e.angleX, DrawMode::Blend,
                               opacity);
            }
        }
    }
    c.s = d;
    // The rectangle has to fit the surface just written, or the next stage would read the picture
    // shifted by the margins.
    c.r = d == c.b ? c.Whole() : c.OnTarget();
}

// The raster blit's parameters of the rows or the columns: the raster moves
// each line and widens it by its amplitude, so the moved lines still reach
// both edges; the wave picks the source line; the noise jitters it.
RasterParams StageRaster(int32_t amp, int32_t step, int32_t phase, int32_t waveAmp, int32_t waveStep,
                         int32_t wavePhase, int32_t noiseAmp, int32_t noisePercent) {
    RasterParams p;
    p.shiftPhase = phase;
    p.shiftAmplitude = amp;
    p.shiftFrequency = step;
    p.stretchMargin = amp;
    p.pickPhase = wavePhase;
    p.pickAmplitude = waveAmp;
    p.pickFrequency = waveStep;
    p.jitterAmplitude = noiseAmp;
    p.jitterPercent = noisePercent;
    return p;
}

// The destination is widened by the wave amplitude at both ends, across the lines: with 480 rows
// and an amplitude of 8 the rows run from -8 to 488. This puts the outermost lines, where the wave
// reaches past the picture, outside the visible part.
void RasterStage(StageChain& c, bool columns, const RasterParams& p, int32_t waveAmp, bool later) {
    CSurface* d = later ? c.Other() : c.target;
    const Rect dr = later ? c.Whole() : c.OnTarget();
    if (columns) {
        c.s->RasterYBltStretch(*d, Rect{dr.left - waveAmp, dr.top, dr.right + waveAmp, dr.bottom}, c.r, p,
                               DrawMode::Copy, 0);
    } else {
        c.s->RasterXBltStretch(*d, Rect{dr.left, dr.top - waveAmp, dr.right, dr.bottom + waveAmp}, c.r, p,
                               DrawMode::Copy, 0);
    }
    c.s = d;
    // This is the rectangle before widening, so the next stage does not read the spare lines.
    c.r = dr;
}

void MosaicStage(StageChain& c, const FrameEffects& e) {
    // A value of 7 means blocks of 8 pixels, which reduces 640 x 480 to 80 x 60.
    const int64_t block = int64_t{e.mosaic} + 1;
    // At least one pixel each way, however large the block.
    const Rect small{0, 0, static_cast<int32_t>(std::max<int64_t>((c.w + 2 * c.mx) / block, 1)),
                     static_cast<int32_t>(std::max<int64_t>((c.h + 2 * c.my) / block, 1))};
    CSurface* i = c.Other();
    // When a trail follows, the blocks go back into S. That works because S is no longer needed
    // once the reduced copy is in the other surface.
    CSurface* f = e.Trail() ? c.s : c.target;
    const Rect fr = e.Trail() ? c.Whole() : c.OnTarget();
    // Filtering would mix neighbouring pixels and soften the block edges. It must be on again for
    // the draws that follow.
    if (g_pDraw) g_pDraw->SetFilter(false);
    c.s->BltStretch(*i, small, c.r, DrawMode::Copy, 256);
    i->BltStretch(*f, fr, small, DrawMode::Copy, 256);
    if (g_pDraw) g_pDraw->SetFilter(true);
    c.s = f;
    c.r = fr;
}

// The trail holds the mix of the earlier frames. It is moved or scaled a little, then the current
// picture is blended over it, so older pictures fade step by step. The first frame has nothing to
// mix with and is copied.
void TrailStage(StageChain& c, const FrameEffects& e, std::shared_ptr<CSurface>& trail) {
    const Rect t = c.Whole();
    if (!trail) {
        trail = CreateSharedSurface(c.w + 64, c.h + 48, SurfaceKind::RenderTexture);
        if (!trail) return;
        c.s->BltStretch(*trail, t, c.r, DrawMode::Copy, 256);
    } else {
        CSurface* p = c.Other();
        if (e.trailShift != 0) {
            // A negative angle keeps its meaning reduced to one turn.
            const int32_t angle = e.trailAngle & 0xFFFF;
            // Adding 512 before the shift rounds to the nearest whole pixel: 1535 gives 1 and 1536
            // gives 2.
            const auto dx = static_cast<int32_t>((int64_t{g_cosTable[angle]} * e.trailShift + 512) >> 10);
            const auto dy = static_cast<int32_t>((int64_t{g_sinTable[angle]} * e.trailShift + 512) >> 10);
            if (dx != 0 || dy != 0) {
                // The trail goes out to the spare work surface and back, so it is never read and
                // written in the same copy.
                trail->Blt(*p, 0, 0, t, DrawMode::Copy, 256);
                p->Blt(*trail, dx, dy, t, DrawMode::Copy, 256);
            }
        } else if (e.trailZoom != 0) {
            // A positive value pushes every edge outwards by that many pixels, so old pictures
            // grow; a negative one shrinks them. It counts only while the shift is 0.
            const int32_t z = e.trailZoom;
            trail->Blt(*p, 0, 0, t, DrawMode::Copy, 256);
            p->BltStretch(*trail, Rect{-z, -z, t.right + z, t.bottom + z}, t, DrawMode::Copy, 256);
        }
        c.s->BltStretch(*trail, t, c.r, DrawMode::Blend, e.trailOpacity);
    }
    trail->BltWhole(*c.target, -c.mx, -c.my, DrawMode::Copy, 256);
}

}  // namespace

void CObjectManager::RenderFrame(CSurface& target, int32_t scrollX, int32_t scrollY, bool drawOverlays,
                                 bool withEffects) {
    if (g_pDraw) g_pDraw->BeginScene();
    const FrameEffects e = ReadEffects(withEffects);
    const int32_t w = g_gameDef.ScreenWidth;
    const int32_t h = g_gameDef.ScreenHeight;
    const bool trailRuns = e.Trail();
    // The margins supply picture from beyond the screen's edges when the trail moves or shrinks.
    // Twice their size is the 64 and 48 that TrailStage adds to its surface, so these numbers must
    // change together.
    const int32_t mx = trailRuns ? 32 : 0;
    const int32_t my = trailRuns ? 24 : 0;

    // Without both work surfaces the frame is still drawn, but no stage runs.
    const bool active = e.AnyActive() && workSurfaceA && workSurfaceB;
    StageChain c{&target, workSurfaceA.get(), workSurfaceB.get(), &target, Rect{}, w, h, mx, my};
    if (!active) {
        layerOffsetX = 0;
        layerOffsetY = 0;
        if (e.ClipValid()) {
            // Cleared before the clip is set, so that the area outside the clip gets the back
            // colour too.
            target.Clear(Opaque(e.backColour));
            target.SetClip(e.clip.left, e.clip.top, e.clip.right, e.clip.bottom);
        }
    } else {
        c.s = c.a;
        if (e.ClipValid()) {
            layerOffsetX = 0;
            layerOffsetY = 0;
            c.r = e.clip;
        } else if (!e.Angled()) {
            // The part of the canvas that fills the screen and its margins
            // when zoomed so that the zoom centre stays in place.
            layerOffsetX = centreOffsetX;
            layerOffsetY = centreOffsetY;
            const int64_t hw = (int64_t{w / 2 + mx} * 256) / e.zoomX;
            const int64_t hh = (int64_t{h / 2 + my} * 256) / e.zoomY;
            // Keeps the divisions below from dividing by zero on a screen less than 2 pixels wide
            // or high.
            const int64_t halfW = std::max(w / 2, 1);
            const int64_t halfH = std::max(h / 2, 1);
            // Moves the source towards the zoom centre. With width 640 and zoom 512 the source is
            // 320 wide; a centre of 0 gives dx = 160 * 320 / 320 = 160, so it starts at cw - 320,
            // the screen's own left edge. A centre of 320 gives 0.
            const int64_t dx = (w / 2 - (int64_t{w / 2} * 256) / e.zoomX) * (w / 2 - e.centreX) / halfW;
            const int64_t dy = (h / 2 - (int64_t{h / 2} * 256) / e.zoomY) * (h / 2 - e.centreY) / halfH;
            const int64_t cw = g_gameDef.CanvasWidth / 2;
            const int64_t ch = g_gameDef.CanvasHeight / 2;
            c.r = Rect{static_cast<int32_t>(cw - hw - dx), static_cast<int32_t>(ch - hh - dy),
                       static_cast<int32_t>(cw + hw - dx), static_cast<int32_t>(ch + hh - dy)};
        } else {
            layerOffsetX = 0;
            layerOffsetY = 0;
            c.r = Rect{0, 0, w, h};
        }
        // Only the part that the first stage reads needs to be painted.
        c.a->SetClipRect(&c.r);
    }

    // Needed before any drawing: DrawOverlays walks the same list at the end of the frame.
    SortDrawList();

    CSurface& s = *c.s;
    if (SnapHandle) {
        DrawLayers(ObjectLayer::Transition, s, scrollX, scrollY, e.shake.x, e.shake.y);
    } else if (TransitionHandle) {
        const int32_t mask = withEffects ? ObjectLayer::Transition | ObjectLayer::NoCapture : ObjectLayer::Transition;
        DrawLayers(mask, s, scrollX, scrollY, e.shake.x, e.shake.y);
    } else if (ScreenFilled) {
        s.FillRect(0, 0, s.GetWidth(), s.GetHeight(), Pixel32{static_cast<uint32_t>(ScreenFillColour)},
                   DrawMode::Copy, 256);
        if (withEffects) DrawLayers(ObjectLayer::NoCapture, s, scrollX, scrollY, e.shake.x, e.shake.y);
    } else {
        // A picture over the whole screen hides the back colour anyway; one
        // made in this pass is not drawn yet and hides nothing.
        const CVisual* visual = LiveVisual();
        const bool covered = visual && visual->GetSerial() < 0 && visual->CoversScreen(scrollX, scrollY);
        if (!covered) s.Clear(Opaque(e.backColour));
        const int32_t scene = ObjectLayer::Scene | ObjectLayer::Reserved;
        DrawLayers(withEffects ? scene | ObjectLayer::NoCapture : scene, s, scrollX, scrollY, e.shake.x, e.shake.y);
    }
    // The clip was for the layers alone; the overlays must be able to reach the whole target.
    s.SetClipRect(nullptr);

    if (active) {
        const bool columnsOn = e.ColumnsRun();
        // These flags must cover every stage that comes later in the order. With zoom and rows
        // alone, the zoom writes to B and the rows to the target; a wrong flag would leave the
        // result on a work surface.
        const bool afterColumns = e.mosaic > 0 || trailRuns;
        const bool afterRows = columnsOn || afterColumns;
        if (e.FirstStageRuns()) ZoomStage(c, e, e.RowsRun() || afterRows);
        if (e.RowsRun()) {
            const RasterParams p = StageRaster(e.rasterXAmp, e.rasterXStep, e.rasterXPhase, e.waveXAmp, e.waveXStep,
                                               e.waveXPhase, e.noiseXAmp, e.noiseXPercent);
            RasterStage(c, false, p, e.waveXAmp, afterRows);
        }
        if (columnsOn) {
            const RasterParams p = StageRaster(e.rasterYAmp, e.rasterYStep, e.rasterYPhase, e.waveYAmp, e.waveYStep,
                                               e.waveYPhase, e.noiseYAmp, e.noiseYPercent);
            RasterStage(c, true, p, e.waveYAmp, afterColumns);
        }
        if (e.mosaic > 0) MosaicStage(c, e);
        if (trailRuns) TrailStage(c, e, trailSurface);
    }
    // A later trail starts afresh.
    if (!trailRuns || !active) trailSurface.reset();

    // Drawn after the stages and straight onto the target, so overlays and messages stay sharp and
    // unzoomed.
    DrawOverlays(target, scrollX, scrollY, drawOverlays, withEffects, e.shake);
    if (g_pDraw) g_pDraw->EndScene();
}

void CObjectManager::DrawOverlays(CSurface& target, int32_t scrollX, int32_t scrollY, bool drawOverlays,
                                  bool withEffects, const ShakeDisplacement& shake) {
    // While SnapHandle is set the Overlay layer is left out even if overlays are wanted. Without
    // drawOverlays, a frame with effects still gets the Overlay layer, but no messages.
    int32_t layers = 0;
    if (SnapHandle) {
        if (drawOverlays) layers = ObjectLayer::Message | ObjectLayer::System;
    } else if (drawOverlays) {
        layers = ObjectLayer::Overlay | ObjectLayer::Message | ObjectLayer::System;
    } else if (withEffects) {
        layers = ObjectLayer::Overlay;
    }
    if (layers == 0) return;
    for (CObject* o : drawList) {
        // The layer must be exactly one of the three; an object whose value combines several bits
        // is passed over.
        if (o->layer != ObjectLayer::Overlay && o->layer != ObjectLayer::Message && o->layer != ObjectLayer::System)
            continue;
        if ((o->layer & layers) == 0) continue;
        // System objects keep this zero offset, so neither scrolling nor shaking moves them.
        int32_t x = 0;
        int32_t y = 0;
        if (o->layer == ObjectLayer::Overlay) {
            // The mask takes the whole position here, not only the shake.
            const auto along = [](int32_t sh, int32_t scroll, int32_t num, int32_t den, int32_t sub) {
                // Unsigned arithmetic lets extreme scroll values wrap instead of overflowing. A
                // shake of 4, a parallax of 10 and a sub of 2 give -8, and a mask of 0 turns that
                // into 0.
                return static_cast<int32_t>(static_cast<uint32_t>(sh) -
                                            static_cast<uint32_t>(Parallax(scroll, num, den)) -
                                            static_cast<uint32_t>(sub));
            };
            x = along(shake.x, scrollX, o->parallaxNumX, o->parallaxDenX, o->parallaxSubX) & o->offsetMask;
            y = along(shake.y, scrollY, o->parallaxNumY, o->parallaxDenY, o->parallaxSubY) & o->offsetMask;
        } else if (o->layer == ObjectLayer::Message) {
            x = WindowShakeOffset.x & o->offsetMask;
            y = WindowShakeOffset.y & o->offsetMask;
        }
        Rect clip;
        o->GetClipRect(clip);
        // Four zeros mean that the object has no clip of its own, not that it is hidden.
        if (clip.left != 0 || clip.top != 0 || clip.right != 0 || clip.bottom != 0) {
            // Put back after the draw, or this object's clip would also cut the ones that follow.
            const Rect saved = target.GetClipRect();
            target.SetClip(clip.left, clip.top, clip.right, clip.bottom);
            o->Draw(target, x, y);
            target.SetClipRect(&saved);
        } else {
            o->Draw(target, x, y);
        }
    }
}
