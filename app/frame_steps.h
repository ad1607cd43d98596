#pragma once

// The work that the frame pacer hands out in one iteration of the main loop,
// and the two states of the game that decide how it paces. The game's own
// steps drive the main game object; tests record the calls instead.
class FrameSteps {
public:
    virtual ~FrameSteps() = default;

    virtual void PollInput() = 0;
    // A movie draws itself: only logic runs while one plays.
    virtual bool MoviePlaying() = 0;
    // Typing a save comment: the game's logic stands still (Update does
    // nothing) while its frames are still drawn.
    virtual bool EditingSaveComment() = 0;
    virtual void Update() = 0;
    virtual void Render() = 0;
    virtual void Present() = 0;
    // Waits for the display's next frame where the draw back-end can.
    virtual void WaitFrame() = 0;
};
