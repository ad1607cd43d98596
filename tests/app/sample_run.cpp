/*
 * Plays the sample game inside the test process and hands back the frames it wrote. Start sets up
 * the faked platform, steps the program and fills the Outcome, and Run adds the expectations on
 * it. Capture reads the pictures the program left below captures_ and keeps them in loaded_, so a
 * frame has to be played before it is asked for.
 */
#include "sample_run.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/deterministic_vemra.h"
#include "app/program_entry.h"
#include "core/game_definition.h"
#include "platform/input_schedule.h"
#include "platform/message_pump.h"
#include "platform/scripted_input.h"
#include "platform/stepped_clock.h"
#include "sample_game.h"

SampleRun::Outcome SampleRun::Start(const std::string& schedule, const Play& play) {
    Outcome outcome;
    ScopedPlatformFakes fakes;
    platform::SteppedClock clock;
    platform::SetClock(&clock);
    std::vector<platform::ScheduledInput> events;
    std::string error;
    if (!LoadGameDefinition("System.dat")) {
        ADD_FAILURE() << "the sample game's definition does not load";
    } else if (!platform::ParseInputSchedule(schedule, events, error)) {
        ADD_FAILURE() << "the schedule: " << error;
    } else {
        platform::ScriptedInputSystem input(events);
        if (play.prepare) play.prepare(fakes, input);
        platform::SetInputSystem(&input);
        CDeterministicVemra app({.frames = play.frames,
                                 .seed = play.seed,
                                 .captureFolder = EngineFolder(play.folder),
                                 .captureAt = play.captureAt},
                                &input, &*fakes.sound);
        if (!play.watch) {
            outcome.code = RunProgramEntry("", app);
        } else if (app.Init()) {
            // The queue is looked at before each step, so the step that posts the quit still
            // reaches watch before the loop ends.
            while (!platform::GetMessagePump().PeekMessage()) {
                app.OnIdle();
                play.watch(app.Frames());
            }
            app.Exit();
        } else {
            ADD_FAILURE() << "the program does not start";
        }
        outcome.failed = app.Failed();
        outcome.endedByGame = app.EndedByGame();
        outcome.frames = app.Frames();
        // input ends with this block, so its address is withdrawn first.
        platform::SetInputSystem(nullptr);
    }
    // Reached on the failure paths too, since clock is a local whose address must not outlive
    // Start.
    platform::SetClock(nullptr);
    return outcome;
}

void SampleRun::Run(const std::string& schedule, const Play& play) {
    const Outcome outcome = Start(schedule, play);
    EXPECT_EQ(outcome.code, kExitPlayed);
    EXPECT_FALSE(outcome.failed);
}

const CBitmap& SampleRun::Capture(const std::string& folder, uint32_t frame) {
    // Keyed by folder and frame: a picture once loaded stays as it is, even if a later play writes
    // that file again.
    std::unique_ptr<CBitmap>& bitmap = loaded_[{folder, frame}];
    if (!bitmap) {
        bitmap = std::make_unique<CBitmap>();
        const std::string name = "\\" + FrameName(frame);
        EXPECT_TRUE(bitmap->LoadFromFile(EngineFolder(folder) + name)) << folder << name;
    }
    return *bitmap;
}

std::filesystem::path SampleRun::Folder(const std::string& folder) const {
    return folder.empty() ? captures_.Path() : captures_.Path() / folder;
}

std::string SampleRun::FrameName(uint32_t frame) {
    char name[32];
    // Frame 65 gives frame-000065.png; even a ten-digit number fits the buffer.
    std::snprintf(name, sizeof name, "frame-%06u.png", frame);
    return name;
}

std::string SampleRun::EngineFolder(const std::string& folder) const {
    return folder.empty() ? captures_.EnginePath() : captures_.EnginePath() + "\\" + folder;
}
