/*
 * Checks how CCounter turns a frame count into a value, mode by mode. A counter is armed by an
 * Init method or by setting its fields, moved with Next, Prev, Finish or Rewind, and read through
 * GetValue, which places `current` out of `total` between `from` and `to`. The eased modes also
 * keep a `step` that must stay in agreement with `current`, so several tests look at the fields as
 * well as the value. Later tests push totals, spans and hand-set fields to the limits of 32 bits.
 * The math tables are built once before the tests run.
 */
#include "core/counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/math_tables.h"

namespace {

// Builds the lookup tables in SetUp, which gtest calls before the first test of the program.
class TablesBuilt : public ::testing::Environment {
public:
    void SetUp() override { BuildMathTables(); }
};
// Registration has to happen before RUN_ALL_TESTS, which a namespace-scope initializer ensures.
// gtest takes ownership of the object, so it is not deleted here.
const auto* const g_tables = ::testing::AddGlobalTestEnvironment(new TablesBuilt);

// Sets the fields directly, bypassing the Init methods, for modes and states armed by hand. `step`
// is not touched and keeps its default.
CCounter Make(CounterMode mode, int32_t total, int32_t from, int32_t to) {
    CCounter c;
    c.mode = mode;
    c.total = total;
    c.current = 0;
    c.from = from;
    c.to = to;
    return c;
}

// The value before any step, then after each call of `move`.
std::vector<int32_t> Trace(CCounter c, void (CCounter::*move)(), size_t steps) {
    // The counter arrives by value, so stepping it leaves the caller's counter alone. The result
    // holds steps + 1 values.
    std::vector<int32_t> values{c.GetValue()};
    for (size_t i = 0; i < steps; ++i) {
        (c.*move)();
        values.push_back(c.GetValue());
    }
    return values;
}

CCounter Armed(void (CCounter::*init)(int32_t, int32_t, int32_t), int32_t n, int32_t from,
               int32_t to) {
    CCounter c;
    (c.*init)(n, from, to);
    return c;
}

CCounter ArmedSpan(void (CCounter::*init)(int32_t), int32_t n) {
    CCounter c;
    (c.*init)(n);
    return c;
}

// Puts a counter at its end, the starting point for rows that step backwards.
CCounter Finished(CCounter c) {
    c.Finish();
    return c;
}

struct SequenceRow {
    std::string name;
    CCounter start;
    void (CCounter::*move)();
    std::vector<int32_t> expected;
};

TEST(CCounter, StepsThroughEachModeInEachDirection) {
    const auto next = &CCounter::Next;
    const auto prev = &CCounter::Prev;
    // Four accelerating frames make a total of 1 + 2 + 3 + 4 = 10; `current` passes 1, 3, 6 and
    // 10, giving 10, 30, 60 and 100. Decelerating adds 4, 3, 2 and 1 instead, giving 40, 70, 90
    // and 100. Wrap with total 2 shows 0 and 1 only, while Loop also shows 2. Ping-pong swaps
    // `from` and `to` at an end and goes straight to one step beyond it, so the end value is not
    // shown twice.
    const std::vector<SequenceRow> rows = {
        {"linear one frame holds its end", Armed(&CCounter::Init, 1, 0, 100), next, {0, 100, 100}},
        {"linear truncates toward zero",
         Armed(&CCounter::Init, 3, 0, -10),
         next,
         {0, -3, -6, -10, -10}},
        {"span", ArmedSpan(&CCounter::InitSpan, 4), next, {0, 1, 2, 3, 4}},
        {"accelerating",
         Armed(&CCounter::InitAccelerate, 4, 0, 100),
         next,
         {0, 10, 30, 60, 100, 100}},
        {"decelerating",
         Armed(&CCounter::InitDecelerate, 4, 0, 100),
         next,
         {0, 40, 70, 90, 100, 100}},
        {"decelerating span", ArmedSpan(&CCounter::InitDecelerateSpan, 4), next, {0, 1, 2, 3, 4}},
        {"wrap", Make(CounterMode::Wrap, 2, 0, 2), next, {0, 1, 0, 1, 0}},
        {"loop", Make(CounterMode::Loop, 2, 0, 2), next, {0, 1, 2, 0, 1, 2}},
        {"ping-pong exchanges its ends",
         Armed(&CCounter::InitPingPong, 2, 0, 100),
         next,
         {0, 50, 100, 50, 0, 50, 100}},
        {"linear back stops at the start",
         Finished(Armed(&CCounter::Init, 2, 0, 10)),
         prev,
         {10, 5, 0, 0}},
        {"accelerating back",
         Finished(Armed(&CCounter::InitAccelerate, 4, 0, 100)),
         prev,
         {100, 60, 30, 10, 0, 0}},
        {"decelerating back",
         Finished(Armed(&CCounter::InitDecelerate, 4, 0, 100)),
         prev,
         {100, 90, 70, 40, 0, 0}},
        {"wrap back", Make(CounterMode::Wrap, 3, 0, 3), prev, {0, 2, 1, 0, 2}},
        {"loop back", Make(CounterMode::Loop, 2, 0, 2), prev, {0, 2, 1, 0, 2}},
        {"ping-pong back exchanges below the start",
         Armed(&CCounter::InitPingPong, 2, 0, 100),
         prev,
         {0, 50, 100, 50, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The first expected value is the one before any step, hence size() - 1 moves.
        EXPECT_EQ(Trace(row.start, row.move, row.expected.size() - 1), row.expected);
    }
}

TEST(CCounter, DefaultAndZeroFrameCountersStartFinished) {
    CCounter def;
    EXPECT_TRUE(def.IsEnd());
    EXPECT_EQ(def.GetValue(), 0);

    struct Row {
        std::string name;
        void (*init)(CCounter&);
        int32_t value;
    };
    const Row rows[] = {
        {"Init", [](CCounter& c) { c.Init(0, 5, 9); }, 9},
        {"InitSpan", [](CCounter& c) { c.InitSpan(0); }, 0},
        {"InitAccelerate", [](CCounter& c) { c.InitAccelerate(0, 5, 9); }, 9},
        {"InitDecelerate", [](CCounter& c) { c.InitDecelerate(0, 5, 9); }, 9},
        {"InitDecelerateSpan", [](CCounter& c) { c.InitDecelerateSpan(0); }, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CCounter c;
        row.init(c);
        EXPECT_TRUE(c.IsEnd());
        // Zero frames are stored as a total of 1 with the counter already at its end, which keeps
        // the division by `total` defined and yields the end value at once.
        EXPECT_EQ(c.total, 1);
        EXPECT_EQ(c.GetValue(), row.value);
    }
}

TEST(CCounter, FinishAndRewindKeepTheEasingStepConsistent) {
    for (const bool accelerating : {true, false}) {
        SCOPED_TRACE(accelerating ? "accelerating" : "decelerating");
        CCounter c;
        if (accelerating) {
            c.InitAccelerate(4, 0, 100);
        } else {
            c.InitDecelerate(4, 0, 100);
        }
        c.Next();
        c.Finish();
        EXPECT_TRUE(c.IsEnd());
        // Accelerating raises `step` from 0 to 4 over the run and decelerating lowers it from 4 to
        // 0. Finish and Rewind must set it to match the end they jump to, or the next step would
        // add the wrong amount.
        EXPECT_EQ(c.step, accelerating ? 4 : 0);
        c.Rewind();
        EXPECT_TRUE(c.IsStart());
        EXPECT_EQ(c.step, accelerating ? 0 : 4);
        // A second run after rewinding retraces the first one.
        c.Next();
        EXPECT_EQ(c.GetValue(), accelerating ? 10 : 40);
    }

    // A counter whose fields were set by hand to values stepping cannot
    // reach still finishes.
    CCounter stuck = Make(CounterMode::Decelerating, 10, 0, 100);
    // A decelerating counter adds `step` to `current`, so with 0 it would stay at 0 of 10 however
    // often it was stepped. Finish and Rewind must therefore not depend on stepping to arrive.
    stuck.step = 0;
    stuck.Finish();
    EXPECT_TRUE(stuck.IsEnd());
    stuck.mode = CounterMode::Accelerating;
    stuck.step = -5;
    stuck.Rewind();
    EXPECT_TRUE(stuck.IsStart());
}

TEST(CCounter, LoopAndPingPongEndOnlyThroughFinish) {
    for (const CounterMode mode : {CounterMode::Loop, CounterMode::PingPong}) {
        SCOPED_TRACE(static_cast<int>(mode));
        CCounter c = Make(mode, 3, 0, 30);
        for (int i = 0; i < 10; ++i) {
            EXPECT_FALSE(c.IsEnd());
            c.Next();
        }
        c.Finish();
        EXPECT_TRUE(c.IsEnd());
        // Stepping takes these modes no further than `total`, here 3, which does not count as the
        // end. Finish goes one beyond it, and that is what IsEnd recognises.
        EXPECT_EQ(c.current, 4);
        c.Next();
        // Loop restarts at 0. Ping-pong exchanges its ends and resumes at 1, since 0 would repeat
        // the value just shown.
        EXPECT_EQ(c.current, mode == CounterMode::Loop ? 0 : 1);
    }
    // Wrap goes from 2 back to 0 and so never gets to its total of 3.
    CCounter wrap = Make(CounterMode::Wrap, 3, 0, 30);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(wrap.IsEnd());
        wrap.Next();
    }
}

TEST(CCounter, CosineSwingsThereAndBack) {
    struct Row {
        int32_t total, current, from, to, expected;
    };
    // One full turn spans `total` frames: the value is at `from` at the start, halfway at a
    // quarter, at `to` in the middle, and back at `from` at the end.
    const Row rows[] = {
        {100, 0, 0, 1000, 0},
        {100, 25, 0, 1000, 500},
        {100, 50, 0, 1000, 1000},
        {100, 75, 0, 1000, 500},
        {100, 100, 0, 1000, 0},  // after Finish: a full turn
        {2, 1, -256, 256, 256},
        // Spans that overflow a 32-bit product.
        {1000, 0, -2000000000, 2000000000, -2000000000},
        {1000, 500, -2000000000, 2000000000, 2000000000},
        // Long durations: current x 65,536 leaves 32 bits.
        {10000000, 5000000, 0, 256, 256},
        {10000000, 2500000, 0, 256, 128},
        {10000000, 7500000, 0, 256, 128},
        {10000000, 9999999, 0, 256, 1},
        {INT32_MAX, INT32_MAX / 2 + 1, 10, 20, 20},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.total << " " << row.current);
        CCounter c = Make(CounterMode::Cosine, row.total, row.from, row.to);
        c.current = row.current;
        EXPECT_EQ(c.GetValue(), row.expected);
    }
}

TEST(CCounter, LinearInterpolationUsesAWideProduct) {
    CCounter c;
    c.Init(4, -2000000000, 2000000000);
    c.Next();
    // A quarter of the span of 4,000,000,000 is added to `from`; the span alone does not fit in 32
    // bits.
    EXPECT_EQ(c.GetValue(), -1000000000);
    // Both calls use the same progress of 1/4 with other ends: 0 to 400 gives 100, and 10 to 20
    // gives 12.5, cut to 12.
    EXPECT_EQ(c.GetValueTo(400), 100);
    EXPECT_EQ(c.Interpolate(10, 20), 12);
    // A mode value that GetValue has no case for must read as 0.
    c.mode = static_cast<CounterMode>(7);
    EXPECT_EQ(c.GetValue(), 0);
}

// Owners of the wrap, cosine and loop modes write the fields themselves;
// whatever they write, stepping stays defined (the sanitizer build reports
// any overflow) and a wrapping counter lands on 0 or on its last step.
TEST(CCounter, StepsOverHandSetExtremesStayDefined) {
    const int32_t extremes[] = {INT32_MIN, -1, 0, 1, INT32_MAX};
    for (int mode = 0; mode <= 7; ++mode) {
        for (const int32_t total : extremes) {
            for (const int32_t current : extremes) {
                SCOPED_TRACE(::testing::Message() << mode << " " << total << " " << current);
                CCounter c = Make(static_cast<CounterMode>(mode), total, INT32_MIN, INT32_MAX);
                c.current = current;
                // `step` takes the same extreme, so the eased modes add or subtract it at the
                // limits too.
                c.step = current;
                CCounter forward = c;
                forward.Next();
                CCounter back = c;
                back.Prev();
                // Modes 3 and 4 run through 0 to total - 1 and are the ones whose landing place is
                // checked; for the others it is enough that the calls return without undefined
                // behaviour.
                if (mode == 3 || mode == 4) {
                    // The 64-bit 1 widens the subtraction, since total - 1 would overflow in the
                    // test itself when `total` is INT32_MIN.
                    if (current >= total - int64_t{1}) {
                        EXPECT_EQ(forward.current, 0);
                    }
                    if (current <= 0) {
                        // INT32_MIN has no predecessor in 32 bits, so stepping back stays on it.
                        EXPECT_EQ(back.current, total == INT32_MIN ? INT32_MIN : total - 1);
                    }
                }
                forward.GetValue();
                back.GetValue();
                c.Finish();
                c.Rewind();
            }
        }
    }
}

TEST(CCounter, LongEasedRunsKeepTheirTotalInRange) {
    CCounter c;
    // The sum 1 + 2 + ... + 100,000 is 5,000,050,000, more than an int32_t holds, so `total` is
    // capped at INT32_MAX. Finish must still reach the end value.
    c.InitAccelerate(100000, 0, 1000);
    EXPECT_EQ(c.total, INT32_MAX);
    c.Finish();
    EXPECT_TRUE(c.IsEnd());
    EXPECT_EQ(c.GetValue(), 1000);
}

}  // namespace
