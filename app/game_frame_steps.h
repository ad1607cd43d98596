#pragma once
#include "app/frame_steps.h"

// The frame steps of the running game: the input poll, the main game
// object's logic and rendering, and the draw back-end's present.
class GameFrameSteps final : public FrameSteps {
public:
    void PollInput() override;
    bool MoviePlaying() override;
    bool EditingSaveComment() override;
    void Update() override;
    void Render() override;
    void Present() override;
    void WaitFrame() override;
};
