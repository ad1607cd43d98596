#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/frame_pacing.h"
#include "app/frame_steps.h"
#include "app/main_window.h"
#include "app/vemra.h"
#include "core/user_settings.h"
#include "platform/fake/fake_clock.h"

namespace {

// Records what the pacer asks for, with the sleeps of the fake clock in
// between, one line per main-loop iteration: "S15 U R P" is a sleep of
// 15 ms, then logic, render and present.
class RecordingSteps final : public FrameSteps {
public:
    explicit RecordingSteps(platform::FakeClock& clock) : clock_(clock) {}

    void PollInput() override { ++polls; }
    bool MoviePlaying() override { return movie; }
    bool EditingSaveComment() override { return editing; }
    void Update() override {
        Log("U");
        clock_.Advance(updateCostMs);
    }
    void Render() override { Log("R"); }
    void Present() override { Log("P"); }
    void WaitFrame() override { Log("W"); }

    // Ends the line of one iteration.
    std::string TakeLine() {
        FlushSleeps();
        std::string out = line_;
        line_.clear();
        return out;
    }

    bool movie = false, editing = false;
    uint32_t updateCostMs = 0;
    int polls = 0;

private:
    void FlushSleeps() {
        const std::vector<uint32_t>& s = clock_.Sleeps();
        for (; seen_ < s.size(); ++seen_) Append("S" + std::to_string(s[seen_]));
    }
    void Log(const std::string& step) {
        FlushSleeps();
        Append(step);
    }
    void Append(const std::string& word) { line_ += (line_.empty() ? "" : " ") + word; }

    platform::FakeClock& clock_;
    std::string line_;
    size_t seen_ = 0;
};

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppGlobals();
        g_userSettings.VSyncWait = 0;
        g_settings[SettingId::RunInBackground] = 0;
        g_settings[SettingId::ScreenMode] = 2;
    }
    void TearDown() override { SetUp(); }

    // Starts the pacer at `start` on the fake clock.
    void Start(uint32_t start) {
        clock_->Set(start);
        vemra_.StartPacing();
    }

    std::vector<std::string> Run(int iterations) {
        std::vector<std::string> lines;
        for (int i = 0; i < iterations; ++i) {
            vemra_.OnIdle();
            lines.push_back(steps_.TakeLine());
        }
        return lines;
    }

    platform::ScopedFakeClock clock_;
    RecordingSteps steps_{*clock_};
    CVemra vemra_{&steps_};
};

using Lines = std::vector<std::string>;

TEST_F(FramePacerTest, EarlyFramesSleepToOneMillisecondBeforeTheirPeriodEnds) {
    Start(0);
    // The first period is 16 ms: woken at 15. Then each period starts where
    // the last one ended, so the sleeps show the 16/17/17 phases.
    EXPECT_EQ(Run(6), (Lines{"S15 U R P", "S17 U R P", "S17 U R P", "S16 U R P", "S17 U R P", "S17 U R P"}));
    EXPECT_EQ(clock_->Milliseconds(), 99u);
    EXPECT_EQ(vemra_.TimeBase(), 100u);
    EXPECT_EQ(g_framePacing.phase, 0);
    EXPECT_EQ(g_framePacing.logicFrames, 6);
    EXPECT_EQ(g_framePacing.drawnFrames, 6);
    EXPECT_EQ(steps_.polls, 6);
}

TEST_F(FramePacerTest, KeepsSixtyLogicFramesPerSecondWhateverTheFrameCosts) {
    for (uint32_t cost : {0u, 5u, 15u}) {
        SCOPED_TRACE(cost);
        SetUp();
        steps_.updateCostMs = cost;
        Start(1000);
        Run(60);
        // Sixty frames take exactly one second: the last wakes a
        // millisecond before the 61st period begins.
        EXPECT_EQ(vemra_.TimeBase(), 2000u);
        EXPECT_EQ(g_framePacing.logicFrames, 60);
        EXPECT_EQ(g_framePacing.drawnFrames, 60);
    }
}

TEST_F(FramePacerTest, AStallOfOneSecondGivesFiveLogicFramesThenOneDrawnFrame) {
    Start(0);
    Run(3);
    clock_->Advance(1000);
    const uint32_t afterStall = clock_->Milliseconds();
    EXPECT_EQ(Run(6), (Lines{"U", "U", "U", "U", "U", "U R P"}));
    // The rest of the delay is forgotten rather than chased.
    EXPECT_EQ(vemra_.TimeBase(), afterStall);
    EXPECT_EQ(Run(1), (Lines{"S15 U R P"}));
    EXPECT_EQ(g_framePacing.logicFrames, 10);
    EXPECT_EQ(g_framePacing.drawnFrames, 5);
}

TEST_F(FramePacerTest, FastForwardWithoutVerticalSyncNeverSleeps) {
    Start(0);
    Run(2);
    g_framePacing.shortPeriodMs = g_framePacing.longPeriodMs = 0;
    EXPECT_EQ(Run(12), (Lines{"U", "U", "U", "U", "U", "U R P", "U", "U", "U", "U", "U", "U R P"}));
    // Released, the pace comes back at once.
    g_framePacing.shortPeriodMs = FramePacing::kShortPeriodMs;
    g_framePacing.longPeriodMs = FramePacing::kLongPeriodMs;
    EXPECT_EQ(Run(1), (Lines{"S16 U R P"}));
}

TEST_F(FramePacerTest, FastForwardWithVerticalSyncRunsOnlyLogic) {
    g_userSettings.VSyncWait = 1;
    Start(0);
    g_framePacing.shortPeriodMs = g_framePacing.longPeriodMs = 0;
    EXPECT_EQ(Run(8), Lines(8, "U"));
}

TEST_F(FramePacerTest, VerticalSyncPresentsTheEarlierFrameBeforeTheLogic) {
    g_userSettings.VSyncWait = 1;
    Start(0);
    // The back-end's wait returns at once here; the frame still keeps its
    // period.
    EXPECT_EQ(Run(3), (Lines{"W S15 P U R", "W S17 P U R", "W S17 P U R"}));
    clock_->Advance(100);
    EXPECT_EQ(Run(2), (Lines{"U", "U"}));
}

TEST_F(FramePacerTest, InactiveGameRunsOnlyWhereRunningInTheBackgroundIsAllowed) {
    struct Row {
        const char* name;
        int32_t screenMode;
        int32_t runInBackground;
        bool runs;
    };
    const Row rows[] = {
        {"exclusive full screen", 0, 0, false}, {"exclusive full screen, background on", 0, 1, false},
        {"full-screen window", 1, 0, false},    {"full-screen window, background on", 1, 1, true},
        {"window", 2, 0, false},                {"window, background on", 2, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        Start(0);
        Run(1);
        g_isActive = 0;
        g_settings[SettingId::ScreenMode] = row.screenMode;
        g_settings[SettingId::RunInBackground] = row.runInBackground;
        const Lines lines = Run(2);
        if (row.runs) {
            EXPECT_EQ(lines, (Lines{"S17 U R P", "S17 U R P"}));
        } else {
            // Sleeps the current period and starts the next one afresh.
            EXPECT_EQ(lines, (Lines{"S16", "S16"}));
            EXPECT_EQ(vemra_.TimeBase(), clock_->Milliseconds());
        }
    }
}

TEST_F(FramePacerTest, WaitingStatesSleepAFrameWhenThePeriodIsZero) {
    // Before the first frame the period is 0, and fast-forward makes it 0;
    // neither may make the waiting game spin.
    Start(0);
    g_isActive = 0;
    EXPECT_EQ(Run(1), (Lines{"S16"}));
    g_isActive = 1;
    g_framePacing.shortPeriodMs = g_framePacing.longPeriodMs = 0;
    Run(1);
    EXPECT_EQ(g_framePacing.currentPeriodMs, 0);
    g_isActive = 0;
    EXPECT_EQ(Run(2), (Lines{"S16", "S16"}));
    EXPECT_EQ(g_framePacing.logicFrames, 1);
}

// Typing a save comment holds the game (its steps' update does nothing
// then), but the frames keep their pace and are drawn, the editor in them.
TEST_F(FramePacerTest, EditingACommentKeepsDrawingFramesAtThePace) {
    Start(0);
    const Lines plain = Run(3);
    Start(0);
    steps_.editing = true;
    EXPECT_EQ(Run(3), plain);
}

TEST_F(FramePacerTest, MovieRunsLogicAtSixtyFramesPerSecondWithoutDrawing) {
    steps_.movie = true;
    g_isActive = 0;  // a movie plays on even in the background
    Start(0);
    EXPECT_EQ(Run(3), (Lines{"S15 U", "S17 U", "S17 U"}));
    Run(57);
    EXPECT_EQ(vemra_.TimeBase(), 1000u);
    EXPECT_EQ(g_framePacing.logicFrames, 60);
    EXPECT_EQ(g_framePacing.drawnFrames, 0);
}

TEST_F(FramePacerTest, DecisionsStayTheSameAcrossTheClockWrap) {
    auto trace = [&](uint32_t start) {
        SetUp();
        clock_->ClearSleeps();
        RecordingSteps steps(*clock_);
        CVemra vemra(&steps);
        clock_->Set(start);
        vemra.StartPacing();
        Lines lines;
        for (int i = 0; i < 10; ++i) {
            if (i == 4) clock_->Advance(200);
            vemra.OnIdle();
            lines.push_back(steps.TakeLine());
        }
        return lines;
    };
    const Lines reference = trace(0);
    EXPECT_EQ(trace(0xFFFFFFF0u), reference);
    EXPECT_EQ(trace(0xFFFFFFFFu - 40), reference);
}

}  // namespace
