/*
 * Takes two pictures of the screen at construction and passes from one to the other as uiCounter
 * runs. CaptureScreens puts the old scene in image before it commits the pending objects, and the
 * changed scene in newPicture_ after that, so the order of its steps decides what each picture
 * shows. Draw works from these two pictures alone, and DrawEnd takes over once the counter has
 * ended.
 */
#include "scene/cross_fade.h"

#include "app/screen_parameters.h"
#include "core/script_units.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/object_manager.h"
#include "scene/stand.h"
#include "scene/transition.h"
#include "scene/transition_pictures.h"

CCrossFade::CCrossFade(int32_t timeWord, int32_t newAngleDegrees, int32_t newZoomXPercent, int32_t newZoomYPercent,
                       int32_t newCentreX, int32_t newCentreY, int32_t oldAngleDegrees, int32_t oldZoomXPercent,
                       int32_t oldZoomYPercent, int32_t oldCentreX, int32_t oldCentreY, uint8_t skippable)
    : new_{DegreesToTurn(newAngleDegrees), PercentTo256(newZoomXPercent), PercentTo256(newZoomYPercent), newCentreX,
           newCentreY},
      old_{DegreesToTurn(oldAngleDegrees), PercentTo256(oldZoomXPercent), PercentTo256(oldZoomYPercent), oldCentreX,
           oldCentreY},
      skippable_(skippable) {
    BeginTransition(*this, timeWord, skippable_ != 0);
    CaptureScreens();
}

CCrossFade::CCrossFade(int32_t timeWord) : new_{0, 256, 256, 0, 0}, old_{0, 256, 256, 0, 0}, skippable_(1) {
    BeginTransition(*this, timeWord, true);
    CaptureScreens();
}

CCrossFade::~CCrossFade() = default;

void CCrossFade::CaptureScreens() {
    ScreenParameters* m = MainScreenParameters();
    if (!m) {
        image = CaptureTransitionScreen(SurfaceKind::RenderTexture);
    } else {
        // The old scene is seen as it was when the last picture was shown;
        // the view then stands where it had got to, any ramp on it ended.
        CCounter* view[] = {&m->ScreenZoom[0], &m->ScreenZoom[1],     &m->ScreenZoomCentre[0], &m->ScreenZoomCentre[1],
                            &m->CameraZoom,    &m->CameraPosition[0], &m->CameraPosition[1]};
        const SavedCameraValues& saved = m->SavedCamera;
        // The loops pair view, then and now by position, so a value added to one list needs the
        // same place in the others, and the count of 7 must follow.
        const int32_t then[] = {saved.zoomX,      saved.zoomY,   saved.zoomCentreX, saved.zoomCentreY,
                                saved.cameraZoom, saved.cameraX, saved.cameraY};
        int32_t now[7];
        for (int i = 0; i < 7; ++i) {
            // The present value is read before the saved one overwrites the counter; the loop
            // after the capture puts it back.
            now[i] = view[i]->GetValue();
            *view[i] = FinishedCounter(then[i]);
        }
        // The saved scroll goes in as arguments, so unlike the seven counters it needs no
        // restoring.
        image = CaptureTransitionScreen(SurfaceKind::RenderTexture, saved.scrollX, saved.scrollY);
        for (int i = 0; i < 7; ++i) *view[i] = FinishedCounter(now[i]);
    }
    // The old picture must be captured by now, because the steps from here on prepare the scene
    // for the new one.
    RefreshStandImages();
    if (g_pObjectManager) {
        // A transition killed by the preparation is deleted now, and its
        // destructor's fill is what the new picture sees.
        g_pObjectManager->CommitNew();
        g_pObjectManager->DeleteKilled();
    }
    ClearFillWhilePictureShown();
    newPicture_ = CaptureTransitionScreen(SurfaceKind::RenderTexture);
}

void CCrossFade::Update() { UpdateTransition(*this, skippable_ != 0); }

bool CCrossFade::DrawEnd(CSurface& target, int32_t offsetX, int32_t offsetY) {
    // True is returned even without a new picture: the state still moves to its end and the caller
    // draws nothing more.
    if (!uiCounter.IsEnd()) return false;
    state = kTransitionEndState;
    if (newPicture_) newPicture_->BltWhole(target, offsetX, offsetY, DrawMode::Copy, 256);
    return true;
}

void CCrossFade::DrawPicture(CSurface& picture, CSurface& target, int32_t offsetX, int32_t offsetY, int32_t angle,
                             int32_t zoomX, int32_t zoomY, const View& view, uint32_t mode, int32_t param) {
    const int32_t w = picture.GetWidth(), h = picture.GetHeight();
    // The zoom centre and the turning point below get the same offset, so a shifted picture still
    // zooms and turns about one point.
    const Rect rect = ZoomAboutCentre(view.centreX, view.centreY, w, h, zoomX, zoomY, offsetX, offsetY);
    picture.BltRotate(target, rect, Rect{0, 0, w, h}, Sum32(view.centreX, offsetX), Sum32(view.centreY, offsetY),
                      angle, 0, 0, mode, param);
}

void CCrossFade::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    // DrawEnd is asked first, so that a transition whose captures failed can still reach its end
    // state.
    if (DrawEnd(target, offsetX, offsetY) || !image || !newPicture_) return;
    const int32_t p = uiCounter.Interpolate(0, 256);
    const int32_t oldAngle = uiCounter.Interpolate(0, old_.angle);
    const int32_t oldZoomX = uiCounter.Interpolate(256, old_.zoomX);
    const int32_t oldZoomY = uiCounter.Interpolate(256, old_.zoomY);
    // The test uses this frame's values: an unturned picture that shrinks stays in this branch at
    // a zoom of 256 and leaves it at 255.
    if (oldAngle == 0 && oldZoomX >= 256 && oldZoomY >= 256) {
        // The old picture still covers the screen: no clear, no darkening.
        DrawPicture(*image, target, offsetX, offsetY, 0, oldZoomX, oldZoomY, old_, DrawMode::Copy, 256);
    } else {
        target.Clear(Pixel32{0});
        DrawPicture(*image, target, offsetX, offsetY, oldAngle, oldZoomX, oldZoomY, old_, DrawMode::Darken, 256 - p);
    }
    // The new picture runs the other way, from its own angle and zoom to 0 and 256. At p = 128 it
    // blends in with 128, while the old one, if darkened, is drawn with 256 - 128 = 128.
    DrawPicture(*newPicture_, target, offsetX, offsetY, uiCounter.Interpolate(new_.angle, 0),
                uiCounter.Interpolate(new_.zoomX, 256), uiCounter.Interpolate(new_.zoomY, 256), new_, DrawMode::Blend,
                p);
}
