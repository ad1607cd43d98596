#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/surface_manager.h"
#include "scene/object.h"

class CString;

// The side of its button on which a help chip opens; the focus picks one per
// kind of button. Another value centres the chip on the button's top-left
// corner and keeps nothing on the screen.
struct HelpChipPlacement {
    static constexpr int32_t Above = 0;         // centred; kept on screen sideways with the clamp flag
    static constexpr int32_t Below = 1;         // likewise
    static constexpr int32_t LeftOf = 2;        // beside it, middles level; kept on screen up and down
    static constexpr int32_t RightOf = 3;       // likewise
    static constexpr int32_t AboveLeft = 4;     // left edges aligned; kept on screen up and down
    static constexpr int32_t BelowLeft = 5;     // likewise
    static constexpr int32_t AboveRight = 6;    // right edges aligned; likewise
    static constexpr int32_t BelowRight = 7;    // likewise
};

// A small framed balloon with one line of help beside a focused button. It
// grows in from 112.5 % while it fades in, follows its button when the
// button moves (a sliding bar), and shrinks away when closed. Its text is an
// object of its own that fades by its own rules. The anchor is the object's
// link; an anchor that dies leaves the chip where it stands.
//
// UI states: 3 opening, 2 shown, 6 closing (killed at the end).
class CHelpChip : public CObject {
public:
    CHelpChip(CObject* anchor, std::string_view text, int32_t placement, bool clamp);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;
    // The text drawn again (the save slot's detail changes under it).
    void Refresh() override;
    // The text goes with the chip.
    void Kill() override;
    // Moves the text along with the chip.
    virtual void MoveBy(int32_t dx, int32_t dy);

    // The chip's rectangle of w x h on the side of the anchor (Placement),
    // kept 8 pixels inside the screen where the placement says so.
    void Place(int32_t w, int32_t h, int32_t placement, bool clamp);
    // The nine-piece frame for the chip's size.
    void BuildFrame();

    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t Right() const { return right_; }
    int32_t Bottom() const { return bottom_; }
    CString* Text();
    const SharedSurface& Frame() const { return frame_; }

    // The steps of the opening: max(1, (32 - menu fade speed) x 8 / 16)
    // frames, decelerating over the counter's n(n + 1) / 2.
    static int32_t OpeningSteps();

protected:
    // The event balloon's base: no anchor, no text, the default priority.
    CHelpChip();
    // The frame zooming and fading while opening or closing, whole when
    // shown.
    void DrawFrame(CSurface& target, int32_t offsetX, int32_t offsetY);
    // One frame of the fade in or out; false once the closing ended and the
    // chip was killed.
    bool StepOpening();
    // 0 to 256 over the opening.
    int32_t Opacity() const { return uiCounter.Interpolate(0, 256); }

    int32_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;

private:
    SharedSurface frame_;
    CObjectHandle text_;
};

// The frame's pieces: the first frames of the rows of
// GameDefinition.HelpChipFrameRows, in this order.
enum class HelpChipPiece : int32_t {
    TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight
};
