#include "app/vemra.h"

#include <algorithm>

#include "app/frame_pacing.h"
#include "app/game_frame_steps.h"
#include "app/main.h"
#include "app/main_window.h"
#include "core/user_settings.h"
#include "platform/clock.h"

CVemra::CVemra(FrameSteps* steps) {
    if (!steps) {
        ownSteps_ = std::make_unique<GameFrameSteps>();
        steps = ownSteps_.get();
    }
    steps_ = steps;
}

CVemra::~CVemra() = default;

void CVemra::StartPacing() {
    FramePacing& p = g_framePacing;
    p.maxUpdatesPerDraw = 5;
    p.minUpdatesPerDraw = 1;
    p.shortPeriodMs = FramePacing::kShortPeriodMs;
    p.longPeriodMs = FramePacing::kLongPeriodMs;
    timeBase = platform::GetClock().Milliseconds();
}

bool CVemra::Init() {
    StartPacing();
    g_pMain = new CMain();
    g_pMain->FixedRandomSeed = seed_;
    return g_pMain->Init(false);
}

void CVemra::Exit() {
    delete g_pMain;
    g_pMain = nullptr;
}

bool CVemra::MayRunFrames() {
    return g_isActive || (g_settings[SettingId::RunInBackground] != 0 && g_settings[SettingId::ScreenMode] != 0);
}

void CVemra::Sleep() {
    platform::Clock& clock = platform::GetClock();
    const int32_t period = g_framePacing.currentPeriodMs;
    clock.Sleep(period > 0 ? static_cast<uint32_t>(period) : kIdleSleepMs);
    timeBase = clock.Milliseconds();
}

void CVemra::OnIdle() {
    steps_->PollInput();
    // The movie runs on the logic's clock, so it keeps the frame pace too:
    // unpaced logic would spin a core and count play time too fast.
    if (steps_->MoviePlaying()) {
        PacedFrame(false);
        return;
    }
    if (!MayRunFrames()) {
        Sleep();
        return;
    }
    PacedFrame(true);
}

void CVemra::PacedFrame(bool draws) {
    FramePacing& p = g_framePacing;
    platform::Clock& clock = platform::GetClock();
    p.currentPeriodMs = p.phase == 0 ? p.shortPeriodMs : p.longPeriodMs;
    const int32_t period = std::max(0, p.currentPeriodMs);
    const uint32_t now = clock.Milliseconds();
    // Differences of the wrapping millisecond clock, signed: the current
    // period may start up to a millisecond after now (see startFrame), and
    // the sign stays right across the wrap at 2^32. A period of 0 is never
    // early: fast-forward does not sleep.
    const bool early = period > 0 && static_cast<int32_t>(now - timeBase) < period;

    auto logicOnly = [&] {
        timeBase += static_cast<uint32_t>(period);
        steps_->Update();
        ++p.updatesSinceDraw;
    };
    // Sleeps until one millisecond before the period ends, the millisecond
    // absorbing the granularity of the sleep. The next period then starts
    // where this one ends, not where the sleep woke: the host's sleeps are
    // precise, and counting from the early wake would make every period a
    // millisecond short: 15 + 16 + 16 ms, about 64 frames per second. A
    // sleep that ran over the end drops the excess.
    auto startFrame = [&] {
        const int32_t left = static_cast<int32_t>(timeBase + static_cast<uint32_t>(period) - clock.Milliseconds()) - 1;
        if (left > 0) clock.Sleep(static_cast<uint32_t>(left));
        const uint32_t woke = clock.Milliseconds();
        if (static_cast<int32_t>(woke - timeBase) < period) {
            timeBase += static_cast<uint32_t>(period);
        } else {
            timeBase = woke;
        }
    };
    // The logic and the frame it draws; while a movie shows itself, the
    // logic alone.
    auto updateAndDraw = [&] {
        steps_->Update();
        if (draws) {
            steps_->Render();
            steps_->Present();
            ++p.drawnFrames;
        }
        p.updatesSinceDraw = 1;
    };

    if (draws && g_userSettings.VSyncWait != 0) {
        if (early) {
            // A back-end that cannot wait for the display returns at once;
            // the frame still takes its period instead of running unpaced.
            steps_->WaitFrame();
            startFrame();
            steps_->Present();
            steps_->Update();
            steps_->Render();
            ++p.drawnFrames;
            p.updatesSinceDraw = 1;
        } else {
            logicOnly();
        }
    } else if (p.updatesSinceDraw < p.minUpdatesPerDraw) {
        logicOnly();
    } else if (early) {
        startFrame();
        updateAndDraw();
    } else if (p.updatesSinceDraw <= p.maxUpdatesPerDraw) {
        logicOnly();
    } else {
        // Late with the catch-up spent: draw once and forget the remaining
        // delay rather than chase the frames that were missed.
        timeBase = now;
        updateAndDraw();
    }
    ++p.logicFrames;
    if (++p.phase == 3) p.phase = 0;
}
