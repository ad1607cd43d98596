/*
 * Draws the current scene once into an off-screen frame of the game's screen size, then scales
 * that frame to the two thumbnail sizes. While it draws, a scope object changes the shared
 * snapshot handle and the picture's thumbnail flag, and its end puts them back. The caller gets
 * both surfaces or neither.
 */
#include "script/save_thumbnails.h"

#include "app/screen_parameters.h"
#include "core/game_definition.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/visual.h"

namespace {

// The frozen screen and the event picture's thumbnail flag, each put back
// when the frame has been composed.
class ThumbnailScene {
public:
    // The handle is copied before the body resets it; otherwise there would be nothing to put
    // back.
    ThumbnailScene() : frozen_(SnapHandle) {
        SnapHandle.Reset();
        if (visual_) visual_->thumbnailMode = 1;
    }
    ~ThumbnailScene() {
        if (visual_) visual_->thumbnailMode = 0;
        SnapHandle = frozen_;
    }
    // A second copy would restore the shared state twice, perhaps in the middle of a frame.
    ThumbnailScene(const ThumbnailScene&) = delete;
    ThumbnailScene& operator=(const ThumbnailScene&) = delete;

private:
    CObjectHandle frozen_;
    CObjectHandleOf<CVisual> visual_{dynamic_cast<CVisual*>(VisualHandle.Get())};
};

SharedSurface Scaled(CSurface& frame, int32_t width, int32_t height) {
    // A side of zero or less counts as a failure, which makes the whole pair fail.
    if (width <= 0 || height <= 0) return nullptr;
    SharedSurface thumbnail = CreateSharedSurface(width, height, SurfaceKind::Texture);
    if (!thumbnail) return nullptr;
    const Rect to{0, 0, width, height};
    const Rect from{0, 0, frame.GetWidth(), frame.GetHeight()};
    if (g_settings[SettingId::SmoothThumbnails] != 0) {
        frame.AreaResample(*thumbnail, to, from, DrawMode::Copy, 256);
    } else {
        frame.BltStretch(*thumbnail, to, from, DrawMode::Copy, 256);
    }
    return thumbnail;
}

}  // namespace

bool MakeThumbnails(SharedSurface& small, SharedSurface& large) {
    small = large = nullptr;
    SharedSurface frame = CreateSharedSurface(g_gameDef.ScreenWidth, g_gameDef.ScreenHeight, SurfaceKind::Texture);
    if (!frame) return false;
    if (g_pObjectManager) {
        // Lives just for this block, so the frozen screen is back before any scaling starts.
        ThumbnailScene scene;
        const ScreenParameters* screen = MainScreenParameters();
        const int32_t scrollX = screen ? screen->ScreenScroll[0].GetValue() : 0;
        const int32_t scrollY = screen ? screen->ScreenScroll[1].GetValue() : 0;
        g_pObjectManager->RenderFrame(*frame, scrollX, scrollY, false, true);
    }
    const auto& sides = g_gameDef.ThumbnailSize;
    small = Scaled(*frame, sides[0], sides[1]);
    large = Scaled(*frame, sides[2], sides[3]);
    if (small && large) return true;
    // If one of the two failed, the other is dropped as well, so no caller sees half a pair.
    small = large = nullptr;
    return false;
}
