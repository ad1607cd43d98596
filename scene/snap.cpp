/*
 * Freezes the screen by capturing it once in the constructor and copying that picture out at each
 * draw; StartScreenSnap first kills a running transition and an earlier frozen screen.
 */
#include "scene/snap.h"

#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/transition.h"

CSnap::CSnap() {
    layer = ObjectLayer::Transition;
    priority = 0;
    parallaxNumX = parallaxNumY = 0;
    image = CaptureTransitionScreen(SurfaceKind::RenderTexture, true);
}

void CSnap::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (image) image->BltWhole(target, offsetX, offsetY, DrawMode::Copy, 256);
}

void StartScreenSnap() {
    if (CObject* running = TransitionHandle.Get()) running->Kill();
    if (CObject* frozen = SnapHandle.Get()) frozen->Kill();
    // Settling has to come before the CSnap is made, because its constructor takes the capture.
    SettleSceneForCapture();
    if (!g_pObjectManager) return;
    SnapHandle = g_pObjectManager->Add(new CSnap());
}
