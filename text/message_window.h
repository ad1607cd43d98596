#pragma once
#include <cstdint>

#include "scene/object.h"

// The window behind the message text: its back drawn at the player's
// opacity and its frame over it, two rows of the system sprite sheet. The
// number is the alternate-frame flag it was opened with. UI states: 3
// opening, 2 shown, 6 closing, 9 hiding, 8 hidden; the fade runs 0 to 256.
class CMessageWindow : public CObject {
public:
    explicit CMessageWindow(int32_t alternate);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Show() override;
    void Hide() override;
    void Close() override;

    // Frames of a window fade at the player's window fade speed.
    static int32_t FadeFrames();
    // The rows it draws from, chosen again each frame (the player may switch
    // frames while the window is open).
    virtual void PickCells();
    // The window's fade this frame, 0 to 256; what stands on the window
    // (the read mark, the mascots) fades with it.
    int32_t Fade() const { return fade_; }

protected:
    // For the name window, which chooses its own cells.
    struct NoPlacement {};
    explicit CMessageWindow(NoPlacement) {}
    // The back and frame rows from the layout: the alternate pair when
    // wanted and the player allows it.
    void ChooseCells(int32_t normalBack, int32_t normalFrame, int32_t altBack, int32_t altFrame);
    // The counter towards 0 or 256 over the fade, finished at once while
    // skipping; true when it is at its end.
    bool StartFade(int32_t to);

    int32_t backCell_ = -1, backTime_ = 0;
    int32_t frameCell_ = -1, frameTime_ = 0;
    int32_t fade_ = 0;

private:
    void PlaceMascots();
};
