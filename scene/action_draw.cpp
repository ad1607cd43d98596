/*
 * Draws an action object, and computes its bounds, from the present values of its channels. Draw
 * settles the position with its tiles and offsets, gathers zoom, angles and distortion into one
 * DrawState, then calls DrawOnce for every tile and every ring copy around it. DrawOnce chooses
 * the blit for the first source it finds: image, split image, then anime. Only the image path
 * applies the camera, through ZoomedRect. GetScreenBounds works out its own geometry from the same
 * channels, so a change to placement or rotation in one has to be weighed for the other.
 */
#include <algorithm>
#include <cmath>

#include "app/screen_parameters.h"
#include "audio/bgm.h"
#include "audio/sound_handles.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "graphics/rotation3d.h"
#include "graphics/split_surface.h"
#include "graphics/surface.h"
#include "scene/action_object.h"
#include "scene/anime.h"
#include "scene/object_attr.h"
#include "scene/object_manager.h"

namespace {

// Brings an angle into 0 to 65535, the range Draw uses to index the sine and cosine tables: 65536
// becomes 0 and -1 becomes 65535.
int32_t Wrap16(int32_t a) { return static_cast<int32_t>(static_cast<uint32_t>(a) & 0xFFFF); }

// Positions are worked out in 64 bits and saturate here. Plain narrowing could wrap a picture far
// off one side round to the other.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Rings beyond this many are too faint and too close to tell apart, and a
// script's huge ring count must not cost a frame its time.
constexpr int32_t kMaxPinbokeRings = 64;

// The camera as this object sees it: the centre, and the zoom divided by the
// object's view depth. A view of 0 has no depth to divide by: the camera zoom
// then leaves the object alone.
struct Camera {
    // Zooms are in 256ths, so the default cz of 256 means no scaling.
    int32_t cx = 0, cy = 0, cz = 256;
};

Camera CameraFor(int32_t viewValue, bool ignoreZoom) {
    Camera c;
    // Without an object manager the layer offset is 0, and without screen parameters the camera
    // stands at 0 with zoom 256, so drawing works before either exists.
    const int32_t layerX = g_pObjectManager ? g_pObjectManager->layerOffsetX : 0;
    const int32_t layerY = g_pObjectManager ? g_pObjectManager->layerOffsetY : 0;
    const ScreenParameters* screen = MainScreenParameters();
    const int32_t zoom = screen ? screen->CameraZoom.GetValue() : 256;
    c.cx = Clamp32(int64_t{screen ? screen->CameraPosition[0].GetValue() : 0} + layerX);
    c.cy = Clamp32(int64_t{screen ? screen->CameraPosition[1].GetValue() : 0} + layerY);
    // Zoom 512 at view 256 gives 512, twice the size; at view 512 it gives 256, no change.
    // ignoreZoom skips only this step, the centre is set either way.
    if (!ignoreZoom && viewValue != 0) c.cz = Clamp32(int64_t{zoom} * 256 / viewValue);
    return c;
}

}  // namespace

// The values Draw works out once and all tiles and rings of that call share.
struct CActionObject::DrawState {
    Camera camera;
    int32_t zx = 256, zy = 256;
    // az comes from rotate, ay from turnX and ax from turnY. GetScreenBounds pairs them the same
    // way, and the two must agree.
    int32_t az = 0, ay = 0, ax = 0;
    bool plain = false;
    bool distorted = false;
    RasterParams raster;
};

bool CActionObject::IsDistorted() const {
    // noise2 distorts with either sign, the three amplitudes only above 0.
    return rasterAmplitude.GetValue() > 0 || waveAmplitude.GetValue() > 0 || noiseAmplitude.GetValue() > 0 ||
           noise2.GetValue() != 0;
}

RasterParams CActionObject::RasterValues(int32_t fullSpan) const {
    RasterParams r;
    r.shiftPhase = rasterPhase;
    r.shiftAmplitude = rasterAmplitude.GetValue();
    r.shiftFrequency = rasterWavelength;
    // The caller passes the raster amplitude for a picture that spans the screen, else 0.
    r.stretchMargin = fullSpan;
    r.pickPhase = wavePhase;
    r.pickAmplitude = waveAmplitude.GetValue();
    r.pickFrequency = waveWavelength;
    r.jitterAmplitude = noiseAmplitude.GetValue();
    r.jitterPercent = noiseRate.GetValue();
    r.slant = noise2.GetValue();
    return r;
}

void CActionObject::ZoomedRect(Rect& r, int32_t px, int32_t py, int32_t zx, int32_t zy, int32_t cx, int32_t cy,
                               int32_t cz) const {
    const int64_t zcx = zoomCentreX, zcy = zoomCentreY;
    // First the object's own zoom about its zoom centre. A picture 100 wide at px 0 with centre 50
    // and zx 512 runs from 50 - 100 = -50 to 50 + 100 = 150.
    int64_t left = px + zcx - ((zcx * zx) >> 8);
    int64_t top = py + zcy - ((zcy * zy) >> 8);
    int64_t right = px + zcx + (((width - zcx) * zx) >> 8);
    int64_t bottom = py + zcy + (((height - zcy) * zy) >> 8);
    // Then the camera zoom about the camera centre, applied to edges already zoomed. With cx 0 and
    // cz 128, -50 and 150 become -25 and 75.
    left = cx - (((cx - left) * cz) >> 8);
    top = cy - (((cy - top) * cz) >> 8);
    right = cx + (((right - cx) * cz) >> 8);
    bottom = cy + (((bottom - cy) * cz) >> 8);
    r = Rect{Clamp32(left), Clamp32(top), Clamp32(right), Clamp32(bottom)};
}

void CActionObject::Draw(CSurface& target, int32_t dx, int32_t dy) {
    if (!visible) return;
    const int64_t W = width, H = height;
    // Width and height serve below as divisors and as loop steps, so neither may be 0 or less.
    if (W <= 0 || H <= 0) return;
    const int64_t X = GetX(), Y = GetY();

    int64_t x0, x1, y0, y1;
    // In C++ the remainder of a negative number is not positive; the added 999999 keeps the
    // dividend at 0 or above for X down to -999999, so the first tile begins left of the screen
    // before offsets.
    if (tileX) {
        // The picture repeats across the screen with a spare tile each side.
        x0 = dx + (X + 999999) % W + shakeOffsetX + drawOffsetX - W;
        // The screen width plus two tiles: on a 640 wide screen with a 64 wide picture, 768 pixels
        // or 12 columns.
        x1 = x0 + g_gameDef.ScreenWidth + 2 * W;
    } else {
        x0 = dx + X + shakeOffsetX + drawOffsetX;
        x1 = x0 + W;
    }
    if (tileY) {
        y0 = dy + (Y + 999999) % H + shakeOffsetY + drawOffsetY - H;
        y1 = y0 + g_gameDef.ScreenHeight + 2 * H;
    } else {
        y0 = dy + Y + shakeOffsetY + drawOffsetY;
        y1 = y0 + H;
    }

    if (const int64_t r = orbitRadius.GetValue(); r != 0) {
        const int32_t a = Wrap16(orbitAngle.GetValue());
        // Adding 512 before the shift by 10 rounds to the nearest pixel. Start and end move by the
        // same amount, so the number of tiles does not change.
        const int64_t ox = (r * g_cosTable[a] + 512) >> 10, oy = (r * g_sinTable[a] + 512) >> 10;
        x0 += ox, x1 += ox, y0 += oy, y1 += oy;
    }

    if ((bgmLinkDX != 0 || bgmLinkDY != 0) && g_soundHandles.bgm) {
        const int64_t p = static_cast<CBGM*>(g_soundHandles.bgm.Get())->GetPositionMs();
        if (p > bgmLinkStart) {
            const int64_t span = int64_t{bgmLinkEnd} - bgmLinkStart;
            // Start and end at one moment: the picture is at its full
            // offset as soon as the music passes it.
            int64_t ox = bgmLinkDX, oy = bgmLinkDY;
            if (span > 0) {
                // The offset grows evenly between the two moments and then stays, because the
                // position is capped at the end. With start 1000, end 3000 and bgmLinkDX 200, the
                // music at 2000 ms gives 100.
                const int64_t m = std::min<int64_t>(p, bgmLinkEnd) - bgmLinkStart;
                ox = bgmLinkDX * m / span;
                oy = bgmLinkDY * m / span;
            }
            x0 += ox, x1 += ox, y0 += oy, y1 += oy;
        }
    }

    DrawState s;
    // Overlay and System objects do not follow the camera's zoom.
    s.camera = CameraFor(view.GetValue(), (attributes & (ObjectAttr::Overlay | ObjectAttr::System)) != 0);
    s.zx = zoomX.GetValue();
    // The running cycle is a factor in 256ths: zoom 512 with a cycle value of 128 gives 256. An
    // ended cycle is left out entirely.
    if (!zoomCycleX.IsEnd()) s.zx = Clamp32(int64_t{s.zx} * zoomCycleX.GetValue() / 256);
    s.zy = zoomY.GetValue();
    if (!zoomCycleY.IsEnd()) s.zy = Clamp32(int64_t{s.zy} * zoomCycleY.GetValue() / 256);
    s.az = Wrap16(rotate.GetValue());
    s.ay = Wrap16(turnX.GetValue());
    s.ax = Wrap16(turnY.GetValue());
    s.plain = (attributes & ObjectAttr::PlainDraw) != 0;
    s.distorted = IsDistorted();

    const int32_t S = pinbokeStrength.GetValue(), D = pinbokeDistance.GetValue(), N = pinbokeCopies.GetValue();
    int32_t k = 1;
    if (pinbokePattern >= 0 && pinbokePattern < kPinbokePatterns && S != 0 && D != 0 && N > 0) {
        // One pass for the picture itself plus the capped rings. N stays uncapped in the divisions
        // below, so spacing and fading still follow the count the script asked for.
        k = std::min(N, kMaxPinbokeRings) + 1;
    }

    const int32_t amplitude = rasterAmplitude.GetValue();
    // A raster margin is given only to a picture exactly as wide as the screen on axis 0, or as
    // high on axis 1.
    const bool fullSpan = amplitude > 0 && ((distortAxis == 0 && W == g_gameDef.ScreenWidth) ||
                                            (distortAxis == 1 && H == g_gameDef.ScreenHeight));
    s.raster = RasterValues(fullSpan ? amplitude : 0);

    int32_t alpha = fade.GetValue();
    // Fade and blink multiply in 256ths: 128 and 128 give 64.
    if (!blink.IsEnd()) alpha = Clamp32(int64_t{alpha} * blink.GetValue() / 256);

    // The loop counts in 64 bits and only the arguments are clamped; a saturated counter could
    // never reach its end. Untiled, x1 is x0 + W, so the body runs once.
    for (int64_t x = x0; x < x1; x += W) {
        for (int64_t y = y0; y < y1; y += H) {
            DrawOnce(target, s, Clamp32(x), Clamp32(y), alpha);
            for (int32_t i = 1; i < k; ++i) {
                // Rings fade outward. With S 256, N 4 and alpha 256 they get 256, 192, 128 and 64.
                const int32_t ringAlpha =
                    Clamp32((int64_t{S} - (int64_t{i - 1} * S) / N) * alpha / 256);
                // Ring distance grows evenly up to D: with D 8 and N 4 it is 2, 4, 6 and 8.
                const int64_t q = int64_t{D} * i / N;
                // The offset list has no count; it ends at the entry whose dx is kPinbokeEnd,
                // which each list therefore needs.
                for (const PinbokeOffset* o = PinbokeOffsets[pinbokePattern]; o->dx != kPinbokeEnd; ++o) {
                    DrawOnce(target, s, Clamp32(x - q * o->dx), Clamp32(y - q * o->dy), ringAlpha);
                }
            }
        }
    }
}

void CActionObject::DrawOnce(CSurface& target, const DrawState& s, int32_t px, int32_t py, int32_t alpha) {
    const uint32_t flags = static_cast<uint32_t>(drawFlags) | static_cast<uint32_t>(mirrorFlags);
    const bool angled = s.az != 0 || s.ay != 0 || s.ax != 0;
    if (image) {
        const Rect src{0, 0, image->GetWidth(), image->GetHeight()};
        // With all three at 256, ZoomedRect would return the picture's own rectangle at px, py, so
        // the step can be left out.
        const bool unscaled = s.camera.cz == 256 && s.zx == 256 && s.zy == 256;
        // Rotation is tested before distortion, here and for an anime, so a turned picture is
        // drawn without raster, wave or noise.
        if (angled) {
            Rect r;
            ZoomedRect(r, px, py, s.zx, s.zy, s.camera.cx, s.camera.cy, s.camera.cz);
            // The turning point has to move with the object's zoom. With px 10, zoom centre 0,
            // rotateCentreX 50 and zx 512 it lies at 110.
            const int64_t zcx = zoomCentreX, zcy = zoomCentreY;
            const int32_t centreX = Clamp32(px + zcx + (((rotateCentreX - zcx) * s.zx) >> 8));
            const int32_t centreY = Clamp32(py + zcy + (((rotateCentreY - zcy) * s.zy) >> 8));
            if (s.plain) {
                image->BltRotate(target, r, src, centreX, centreY, s.az, s.ay, s.ax, flags, alpha);
            } else {
                image->AlphaBltRotate(target, r, src, centreX, centreY, s.az, s.ay, s.ax, flags, alpha);
            }
        } else if (unscaled) {
            if (s.distorted && distortAxis == 0) {
                if (s.plain) image->RasterXBltWhole(target, px, py, s.raster, flags, alpha);
                else image->AlphaRasterXBltWhole(target, px, py, s.raster, flags, alpha);
            } else if (s.distorted) {
                if (s.plain) image->RasterYBltWhole(target, px, py, s.raster, flags, alpha);
                else image->AlphaRasterYBltWhole(target, px, py, s.raster, flags, alpha);
            } else {
                if (s.plain) image->BltWhole(target, px, py, flags, alpha);
                else image->AlphaBltWhole(target, px, py, flags, alpha);
            }
        } else {
            Rect r;
            ZoomedRect(r, px, py, s.zx, s.zy, s.camera.cx, s.camera.cy, s.camera.cz);
            if (s.distorted && distortAxis == 0) {
                if (s.plain) image->RasterXBltStretch(target, r, src, s.raster, flags, alpha);
                else image->AlphaRasterXBltStretch(target, r, src, s.raster, flags, alpha);
            } else if (s.distorted) {
                if (s.plain) image->RasterYBltStretch(target, r, src, s.raster, flags, alpha);
                else image->AlphaRasterYBltStretch(target, r, src, s.raster, flags, alpha);
            } else {
                if (s.plain) image->BltStretch(target, r, src, flags, alpha);
                else image->AlphaBltStretch(target, r, src, flags, alpha);
            }
        }
        return;
    }
    // A split image takes position, flags and opacity only; zoom, angles and distortion have no
    // effect on it.
    if (splitImage) {
        if (s.plain) splitImage->BltWhole(target, px, py, flags, alpha);
        else splitImage->AlphaBltWhole(target, px, py, flags, alpha);
        return;
    }
    if (!anime) return;
    const int32_t f = static_cast<int32_t>(flags);
    // Unlike the image path, this looks at the object's own zoom alone.
    const bool unscaled = s.zx == 256 && s.zy == 256;
    if (angled) {
        if (s.plain) anime->DrawPatternRotatePlain(cell, target, px, py, s.zx, s.zy, s.az, s.ay, s.ax, f, alpha);
        else anime->DrawPatternRotate(cell, target, px, py, s.zx, s.zy, s.az, s.ay, s.ax, f, alpha);
    } else if (unscaled && s.distorted) {
        if (distortAxis == 0) {
            if (s.plain) anime->DrawPatternRasterXPlain(cell, target, px, py, s.raster, f, alpha);
            else anime->DrawPatternRasterX(cell, target, px, py, s.raster, f, alpha);
        } else {
            if (s.plain) anime->DrawPatternRasterYPlain(cell, target, px, py, s.raster, f, alpha);
            else anime->DrawPatternRasterY(cell, target, px, py, s.raster, f, alpha);
        }
    } else if (unscaled) {
        // The clip edges are read in this branch only: a turned, zoomed or distorted cell is drawn
        // without them.
        if (selfClip) {
            const Rect clip{clipLeft.GetValue(), clipTop.GetValue(), clipRight.GetValue(), clipBottom.GetValue()};
            if (s.plain) anime->DrawPatternClippedPlain(cell, target, px, py, clip, f, alpha);
            else anime->DrawPatternClipped(cell, target, px, py, clip, f, alpha);
        } else {
            if (s.plain) anime->DrawPatternPlain(cell, target, px, py, f, alpha);
            else anime->DrawPattern(cell, target, px, py, f, alpha);
        }
    } else if (s.distorted) {
        if (distortAxis == 0) {
            if (s.plain) anime->DrawPatternRasterXPlainZoom(cell, target, px, py, s.zx, s.zy, s.raster, f, alpha);
            else anime->DrawPatternRasterXZoom(cell, target, px, py, s.zx, s.zy, s.raster, f, alpha);
        } else {
            if (s.plain) anime->DrawPatternRasterYPlainZoom(cell, target, px, py, s.zx, s.zy, s.raster, f, alpha);
            else anime->DrawPatternRasterYZoom(cell, target, px, py, s.zx, s.zy, s.raster, f, alpha);
        }
    } else {
        if (s.plain) anime->DrawPatternZoomPlain(cell, target, px, py, s.zx, s.zy, f, alpha);
        else anime->DrawPatternZoom(cell, target, px, py, s.zx, s.zy, f, alpha);
    }
}

void CActionObject::GetScreenBounds(Rect& out, int32_t dx, int32_t dy) {
    const int64_t X = GetX(), Y = GetY();
    if (anime) {
        // The anime supplies the rectangle of its cell at the object's position; dx, dy, shake and
        // zoom do not enter.
        out = anime->GetPatternRect(cell, Clamp32(X + drawOffsetX), Clamp32(Y + drawOffsetY));
        return;
    }
    const int32_t x = Clamp32(X + shakeOffsetX + drawOffsetX + dx);
    const int32_t y = Clamp32(Y + shakeOffsetY + drawOffsetY + dy);
    const int32_t zx = zoomX.GetValue(), zy = zoomY.GetValue();
    const Camera camera = CameraFor(view.GetValue(), false);
    Rect r;
    ZoomedRect(r, x, y, zx, zy, camera.cx, camera.cy, camera.cz);
    // Room for effects that reach outside the picture: E is a number of pixels for each side, M a
    // share of the size in 256ths.
    const int64_t E = int64_t{pinbokeDistance.GetValue()} + noiseAmplitude.GetValue() + rasterAmplitude.GetValue();
    const int64_t M = noise2.GetValue();
    int64_t left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    left -= (right - left) * M / 256 + E;
    top -= (bottom - top) * M / 256 + E;
    right += (right - left) * M / 256 + E;
    bottom += (bottom - top) * M / 256 + E;
    const int32_t az = Wrap16(rotate.GetValue()), ay = Wrap16(turnX.GetValue()), ax = Wrap16(turnY.GetValue());
    const Rect bounds{Clamp32(left), Clamp32(top), Clamp32(right), Clamp32(bottom)};
    // The eye's distance for the perspective, three times half the longer side: a 200 by 100
    // picture gives 300.
    const float d = 3.0f * static_cast<float>(std::max((right - left) / 2, (bottom - top) / 2));
    // An empty picture has no corners to turn.
    if ((az == 0 && ay == 0 && ax == 0) || !(d > 0)) {
        out = bounds;
        return;
    }
    const int64_t zcx = zoomCentreX, zcy = zoomCentreY;
    // The same zoomed turning point as in DrawOnce, here kept in 64 bits.
    const int64_t cx = x + zcx + (((rotateCentreX - zcx) * zx) >> 8);
    const int64_t cy = y + zcy + (((rotateCentreY - zcy) * zy) >> 8);
    const Matrix4x4 m = BlitRotation(az, ay, ax);
    const int64_t corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    // The extremes start reversed, so the first corner replaces all four.
    int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
    for (const auto& c : corners) {
        // The matrix turns about the origin, so corners are taken relative to the turning point,
        // which is added back after projection.
        const Vec3 v = TransformCoord(Vec3{static_cast<float>(c[0] - cx), static_cast<float>(c[1] - cy), 0.0f}, m);
        // The depth from the eye. With d 300, a corner turned to x 100 and z 100 has w 400 and
        // lands at 300 * 100 / 400 = 75, nearer the centre.
        const float w = v.z + d;
        // A corner turned to the eye or behind it projects nowhere sound;
        // it keeps its unprojected place.
        const float px = w > 0 ? d * v.x / w : v.x;
        const float py = w > 0 ? d * v.y / w : v.y;
        // A near-zero w can give a huge quotient, and converting a float beyond the integer's
        // range is undefined, so the value is limited before the cast.
        const int64_t qx = static_cast<int64_t>(std::clamp(std::trunc(px), -2.0e9f, 2.0e9f)) + cx;
        const int64_t qy = static_cast<int64_t>(std::clamp(std::trunc(py), -2.0e9f, 2.0e9f)) + cy;
        minX = std::min(minX, qx), maxX = std::max(maxX, qx);
        minY = std::min(minY, qy), maxY = std::max(maxY, qy);
    }
    out = Rect{Clamp32(minX), Clamp32(minY), Clamp32(maxX), Clamp32(maxY)};
}
