#pragma once
#include <cstdint>

#include "scene/object.h"

// The music title banner: a note sign and the title of a piece of the
// music table at the top right, sliding in as the piece starts; the note
// gives two small hops. A self-closing banner goes after 160 frames, any
// other stays until it is closed. A piece without a title shows nothing but
// lives its time all the same.
class CBGMName : public CObject {
public:
    CBGMName(int32_t bgmNumber, bool selfClose);

    void Update() override;
    void Close() override;
    // A menu opened over it: it stays until the menu closes it.
    void KeepUntilClosed() { selfClose_ = false; }

    static constexpr int32_t kFrames = 160;
    static constexpr int32_t kSlide = 32;

private:
    CObjectHandle title_;
    CObjectHandle note_;
    bool selfClose_;
    int32_t frame_ = 0;
    // Where the note stands when the banner has slid 0 pixels.
    int32_t left_ = 0;
    int32_t noteY_ = 0;
};
