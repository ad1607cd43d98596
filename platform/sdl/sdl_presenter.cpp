#include "platform/sdl/sdl_presenter.h"

#include <algorithm>

#include "platform/sdl/sdl_video_lock.h"

namespace platform::sdl {

std::unique_ptr<Presenter> SdlPresenter::Create(std::shared_ptr<RenderTarget> target, int32_t width, int32_t height) {
    VideoGuard guard(VideoLock());
    if (!target->renderer || width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    // ARGB8888 is SDL's name for 32-bit words 0xAARRGGBB in native order: the
    // engine's pixels as they are. A window of 32-bit words 0x??RRGGBB gets
    // a texture of its own format (RGB888 ignores the top byte, as the
    // presenter does): its pixels then reach the window as a plain copy,
    // not a conversion of every pixel.
    const Uint32 own = Uint32{SDL_PIXELFORMAT_ARGB8888};
    const Uint32 windowFormat = target->window ? SDL_GetWindowPixelFormat(target->window) : own;
    const Uint32 format = windowFormat == SDL_PIXELFORMAT_RGB888 ? windowFormat : own;
    SDL_Texture* texture =
        SDL_CreateTexture(target->renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture && format != own)
        texture = SDL_CreateTexture(target->renderer, own, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) {
        SDL_Log("CreateTexture: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return std::unique_ptr<Presenter>(new SdlPresenter(std::move(target), texture, width, height));
}

SdlPresenter::SdlPresenter(std::shared_ptr<RenderTarget> target, SDL_Texture* texture, int32_t width, int32_t height)
    : target_(std::move(target)), texture_(texture), width_(width), height_(height) {}

SdlPresenter::~SdlPresenter() {
    VideoGuard guard(VideoLock());
    // Without a renderer the window took the texture with it.
    if (target_->renderer) SDL_DestroyTexture(texture_);
}

bool SdlPresenter::Present(const uint32_t* pixels, int32_t pitch, const Rect& source, const Rect& destination,
                           StretchFilter filter, const std::vector<Rect>* changed) {
    const Rect src{std::max(0, source.left), std::max(0, source.top), std::min(width_, source.right),
                   std::min(height_, source.bottom)};
    if (!pixels || pitch < width_) return false;
    VideoGuard guard(VideoLock());
    SDL_Renderer* renderer = target_->renderer;
    if (!renderer) return false;
    // The bars are cleared black; a picture that covers the whole client
    // leaves nothing to clear, and the clear was a pass over every pixel.
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const bool covers = !src.IsEmpty() && destination.left <= 0 && destination.top <= 0 &&
                        destination.right >= outputWidth && destination.bottom >= outputHeight;
    // A frame shown unscaled where the last one was, over the whole client:
    // only its changed part goes into the texture and onto the window, whose
    // image still holds the rest. The renderer draws in software (the
    // platform's start-up asks for it), so the window keeps that image.
    const bool unscaled = src.Width() == destination.Width() && src.Height() == destination.Height();
    const bool same = shown_ && covers && unscaled && src == shownSource_ && destination == shownDestination_ &&
                      outputWidth == shownOutputWidth_ && outputHeight == shownOutputHeight_;
    shown_ = false;
    if (same && changed) {
        SDL_SetTextureScaleMode(texture_, filter == StretchFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        for (const Rect& c : *changed) {
            const Rect part{std::max(src.left, c.left), std::max(src.top, c.top), std::min(src.right, c.right),
                            std::min(src.bottom, c.bottom)};
            if (part.IsEmpty()) continue;
            const SDL_Rect s{part.left, part.top, part.Width(), part.Height()};
            const SDL_Rect d{part.left - src.left + destination.left, part.top - src.top + destination.top,
                             part.Width(), part.Height()};
            const uint32_t* first = pixels + static_cast<size_t>(part.top) * pitch + part.left;
            if (SDL_UpdateTexture(texture_, &s, first, pitch * 4) != 0) return false;
            SDL_RenderCopy(renderer, texture_, &s, &d);
        }
        SDL_RenderPresent(renderer);
        shown_ = true;
        return true;
    }
    if (!covers) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    if (!src.IsEmpty() && !destination.IsEmpty()) {
        const SDL_Rect s{src.left, src.top, src.Width(), src.Height()};
        const SDL_Rect d{destination.left, destination.top, destination.Width(), destination.Height()};
        const uint32_t* first = pixels + static_cast<size_t>(src.top) * pitch + src.left;
        if (SDL_UpdateTexture(texture_, &s, first, pitch * 4) != 0) return false;
        SDL_SetTextureScaleMode(texture_, filter == StretchFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer, texture_, &s, &d);
    }
    SDL_RenderPresent(renderer);
    shown_ = covers && unscaled;
    shownSource_ = src;
    shownDestination_ = destination;
    shownOutputWidth_ = outputWidth;
    shownOutputHeight_ = outputHeight;
    return true;
}

bool SdlPresenter::ReadBack(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) {
    VideoGuard guard(VideoLock());
    SDL_Renderer* renderer = target_->renderer;
    if (!renderer) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    pixels.assign(static_cast<size_t>(w) * h, 0);
    // The software renderer draws straight into the window's image, which
    // still holds the last presented frame.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return false;
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    width = w;
    height = h;
    return true;
}

}  // namespace platform::sdl
