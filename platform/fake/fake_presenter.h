/*
 * Stretches a rectangle of a 32-bit frame onto a client area held in memory and keeps the result
 * for ReadBack. Each Present starts from a black buffer, so whatever the destination doesn't cover
 * reads back black. The arguments of the latest call are kept as well, even when that call is
 * refused.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/presenter.h"

namespace platform {

// Draws what a present would show into a client-sized buffer with nearest
// sampling (the filter is only recorded), so tests can read the picture back.
class FakePresenter final : public Presenter {
public:
    FakePresenter(int32_t frameWidth, int32_t frameHeight, int32_t clientWidth, int32_t clientHeight)
        : frameWidth_(frameWidth), frameHeight_(frameHeight) {
        SetClientSize(clientWidth, clientHeight);
    }

    void SetClientSize(int32_t width, int32_t height) {
        clientWidth_ = std::max(0, width);
        clientHeight_ = std::max(0, height);
        // A new size discards the last picture; it stays black until the next Present. Negative
        // sizes were raised to 0 above, as the cast to size_t would turn them into huge counts.
        client_.assign(static_cast<size_t>(clientWidth_) * clientHeight_, 0xFF000000u);
    }

    // The whole frame is painted every time: a changed part is only noted.
    bool Present(const uint32_t* pixels, int32_t pitch, const Rect& source, const Rect& destination,
                 StretchFilter filter, const std::vector<Rect>* changed = nullptr) override {
        // Recording and clearing come before the checks, so a refused present still counts and
        // leaves a black picture behind.
        lastChanged = changed ? *changed : std::vector<Rect>{source};
        ++presents;
        lastSource = source;
        lastDestination = destination;
        lastFilter = filter;
        std::fill(client_.begin(), client_.end(), 0xFF000000u);
        Rect src{std::max(0, source.left), std::max(0, source.top), std::min(frameWidth_, source.right),
                 std::min(frameHeight_, source.bottom)};
        // An empty destination has to be turned away here, since its height and width are divisors
        // below.
        if (!pixels || src.IsEmpty() || destination.IsEmpty()) return false;
        // Only rows inside the client are visited, but the offset is still taken from the uncut
        // top. With a destination from -2 to 2 and a source 2 rows high, y = 0 gives 2 * 2 / 4 =
        // row 1, so the hidden upper half is skipped, not squeezed in.
        for (int32_t y = std::max(0, destination.top); y < std::min(clientHeight_, destination.bottom); ++y) {
            const int32_t sy = src.top + static_cast<int32_t>(static_cast<int64_t>(y - destination.top) *
                                                              src.Height() / destination.Height());
            for (int32_t x = std::max(0, destination.left); x < std::min(clientWidth_, destination.right); ++x) {
                const int32_t sx = src.left + static_cast<int32_t>(static_cast<int64_t>(x - destination.left) *
                                                                   src.Width() / destination.Width());
                // `pitch` counts pixels, not bytes. The OR forces the top byte to 0xFF whatever
                // the frame holds there.
                client_[static_cast<size_t>(y) * clientWidth_ + x] =
                    pixels[static_cast<size_t>(sy) * pitch + sx] | 0xFF000000u;
            }
        }
        return true;
    }

    bool ReadBack(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) override {
        pixels = client_;
        width = clientWidth_;
        height = clientHeight_;
        return true;
    }

    int32_t FrameWidth() const override { return frameWidth_; }
    int32_t FrameHeight() const override { return frameHeight_; }

    int presents = 0;
    Rect lastSource, lastDestination;
    StretchFilter lastFilter = StretchFilter::Nearest;
    std::vector<Rect> lastChanged;  // the whole source when the present named no part

private:
    int32_t frameWidth_, frameHeight_;
    int32_t clientWidth_ = 0, clientHeight_ = 0;
    std::vector<uint32_t> client_;
};

}  // namespace platform
