#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "app/app.h"
#include "app/frame_steps.h"

// The game's application object: it creates the main game object and paces
// the main loop at 60 logic frames per second, drawing as often as time
// allows and dropping draws, never logic, when the machine falls behind.
class CVemra : public CApp {
public:
    // Without steps of its own it drives the main game object.
    explicit CVemra(FrameSteps* steps = nullptr);
    ~CVemra() override;

    // The pacing values, then the main game object and its start-up.
    bool Init() override;
    // Deletes the main game object, which shuts the game down.
    void Exit() override;
    void OnIdle() override;

    // The random seed of the main game object's start-up, instead of the
    // clock's second; before Init.
    void FixRandomSeed(uint32_t seed) { seed_ = seed; }

    // The pacing values of Init, with the current frame period starting now.
    void StartPacing();
    // When the current frame period began.
    uint32_t TimeBase() const { return timeBase; }

    // What the idle states sleep when the frame period is 0 (fast-forward
    // held): a frame's time, so that a waiting game does not spin a core.
    static constexpr uint32_t kIdleSleepMs = 16;

private:
    // Frames may run: the game is active, or runs in the background, which
    // exclusive full screen never does.
    static bool MayRunFrames();
    void Sleep();
    // One paced frame; without drawing while a movie shows itself.
    void PacedFrame(bool draws);

    std::unique_ptr<FrameSteps> ownSteps_;
    FrameSteps* steps_;
    uint32_t timeBase = 0;
    std::optional<uint32_t> seed_;
};
