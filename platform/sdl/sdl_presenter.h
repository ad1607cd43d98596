#pragma once
#include <SDL.h>

#include <memory>

#include "platform/presenter.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

// One streaming texture of the frame's size on the window's renderer.
// Every call takes the video lock for its whole length, so a present from
// the loading thread and one from the main thread (or the main thread's event
// pump, which also drives the renderer) never overlap; the frame is copied
// into the texture inside the same locked stretch, so the caller's buffer is
// free again as soon as Present returns.
class SdlPresenter final : public Presenter {
public:
    static std::unique_ptr<Presenter> Create(std::shared_ptr<RenderTarget> target, int32_t width, int32_t height);
    ~SdlPresenter() override;

    bool Present(const uint32_t* pixels, int32_t pitch, const Rect& source, const Rect& destination,
                 StretchFilter filter, const std::vector<Rect>* changed = nullptr) override;
    bool ReadBack(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) override;
    int32_t FrameWidth() const override { return width_; }
    int32_t FrameHeight() const override { return height_; }

private:
    SdlPresenter(std::shared_ptr<RenderTarget> target, SDL_Texture* texture, int32_t width, int32_t height);

    std::shared_ptr<RenderTarget> target_;
    SDL_Texture* texture_;
    int32_t width_, height_;
    // What the window shows since the last present: the software renderer
    // draws into the window's image, which keeps it, and the texture keeps
    // the frame. Valid while a picture is up that covered the client 1:1.
    bool shown_ = false;
    Rect shownSource_, shownDestination_;
    int shownOutputWidth_ = 0, shownOutputHeight_ = 0;
};

}  // namespace platform::sdl
