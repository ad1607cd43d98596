#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/vemra.h"
#include "platform/input_schedule.h"

namespace platform {
class ManualSoundDevice;
class ScriptedInputSystem;
}

// What a deterministic run does.
struct DeterministicRun {
    uint32_t frames = 1;
    uint32_t seed = 1;
    // Engine path of the folder for the captures; empty: none are written.
    std::string captureFolder;
    // Ascending; empty: the last frame.
    std::vector<uint32_t> captureAt;
};

// The game played for a fixed number of logic frames, the same way every
// time: on the stepped clock every idle step is one logic frame, drawn and
// presented; the random generators start from the run's seed; the scripted
// input, when there is one, acts before the frame it is scheduled for, its
// window messages dispatched before the frame polls the devices.
//
// Frame F is the F-th call of the main game object's Update made by the
// pacer, counted from 1. Its capture, DIR\frame-NNNNNN.png, is the screen
// surface the frame handed to the presenter, written after the frame's idle
// step (a frame that was not drawn shows the last one that was). The sound
// plays on a manual output that mixes each frame's stepped period after the
// frame; with a capture folder the whole mix is written as DIR\audio.wav
// (16-bit stereo at the output's rate) when the run ends. After frame N the
// run posts the quit request and the program ends as a closed game. A game
// that ends itself before (its script's exit, the player's close) ends the
// run there: that is no failure, only the captures of later frames are not
// written.
//
// The schedule's save and load events act on the game before their frame,
// after its input: a save writes the save file as the player's save list
// does (one that cannot be written fails the run), a load starts the
// confirmed load of the load list (the scene fades out, the file loads, the
// scene is rebuilt and fades in over the frames that follow).
class CDeterministicVemra final : public CVemra {
public:
    // The clock, the input and the sound output are installed by the
    // caller; `input` and `sound` may be null, and outlive the run.
    CDeterministicVemra(DeterministicRun run, platform::ScriptedInputSystem* input,
                        platform::ManualSoundDevice* sound);

    bool Init() override;
    // The sound is written also when the game ended itself.
    void Exit() override;
    void OnIdle() override;

    // Logic frames played so far.
    uint32_t Frames() const { return frames_; }
    // The run did not go as asked: a capture or a save was not written, or
    // the game stood still.
    bool Failed() const { return failed_; }
    // The game ended itself after Frames() frames, before the run would
    // have ended it.
    bool EndedByGame() const { return endedByGame_; }
    // Captures asked for that were not written (the frames never came).
    size_t CapturesLeft() const {
        return run_.captureFolder.empty() ? 0 : run_.captureAt.size() - nextCapture_;
    }

    // Idle steps in a row without a logic frame after which the run gives
    // up: a minute of the game standing still.
    static constexpr uint32_t kMaxStandingSteps = 60 * 1000 / kIdleSleepMs;

private:
    void SaveOrLoad(uint32_t frame);
    void Capture();
    void CaptureSound();
    void End(bool failed);

    DeterministicRun run_;
    platform::ScriptedInputSystem* input_;
    platform::ManualSoundDevice* sound_;
    uint32_t soundMs_ = 0;  // the clock when the sound was last mixed
    uint32_t frames_ = 0;
    uint32_t standing_ = 0;
    size_t nextCapture_ = 0;
    size_t nextSaveOrLoad_ = 0;  // in the schedule's events
    bool started_ = false;  // Init succeeded
    bool ended_ = false;    // by the run
    bool endedByGame_ = false;
    bool failed_ = false;
};

// Reads an input schedule from an engine path; false with `error` saying
// why (the file, or its line).
bool LoadInputSchedule(const std::string& enginePath, std::vector<platform::ScheduledInput>& events,
                       std::string& error);
