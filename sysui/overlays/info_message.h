#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/pixel32.h"
#include "scene/object.h"

// The one-line notice at the bottom edge of the screen: a band that opens
// from its middle line while it narrows, holds for 128 frames with a glow
// rising and falling every 64 frames, and shrinks back. A kept notice holds
// until it is closed. Its text is a child of its own.
class CInfoMessage : public CObject {
public:
    CInfoMessage(std::string_view text, Pixel32 colour, bool keep);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;

    // Opening, holding, closing.
    static constexpr int32_t kOpeningState = 3, kShownState = 2, kClosingState = 6;
    static constexpr int32_t kHoldFrames = 128;
    // The row of the text sizes that sizes the band.
    static constexpr int32_t kSizeRow = 11;

private:
    CObjectHandle text_;
    bool keep_;
};
