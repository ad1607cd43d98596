// The sample game's choices as the program plays them: a save taken while
// the guide's first choice waits is loaded by a second play and shows the
// same menu; the answer clicked there takes the script to its own page and
// into the backlog, and the timed choice after it runs out into -2.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/deterministic_vemra.h"
#include "app/program_entry.h"
#include "core/file.h"
#include "core/game_definition.h"
#include "graphics/bitmap.h"
#include "platform/host_path.h"
#include "platform/input_schedule.h"
#include "platform/scripted_input.h"
#include "platform/stepped_clock.h"
#include "platform/text_encoding.h"
#include "sample_game.h"
#include "script/field_text.h"
#include "script/save_file.h"

namespace {

// With seed 1, clicks every 10 frames through the three visits and one that
// ends the closing movie, the guide's first page after it waits by frame
// 900; the click there brings the first choice, whose answers stand by
// frame 945. The pointer rests off them, and the mouse is still in use, so
// no answer has the focus.
constexpr uint32_t kSaveFrame = 1000;
// The second play loads during the first visit; the menu is back and its
// answers stand by frame 160. A small move keeps the mouse in use, as in
// the first play.
constexpr uint32_t kLoadFrame = 100;
constexpr uint32_t kAfterLoad = 219;
// The variable the script keeps the timed choice's answer in (main.vss).
constexpr size_t kQuickVariable = 4;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb At(const CBitmap& bitmap, int32_t x, int32_t y) {
    const int32_t bytes = bitmap.GetBitsPerPixel() / 8;
    const uint8_t* p = bitmap.GetBits() + static_cast<size_t>(bitmap.GetHeight() - 1 - y) * bitmap.GetStride() +
                       static_cast<size_t>(x) * bytes;
    return Rgb{p[2], p[1], p[0]};
}

class SampleChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game"; }

    // One play of the program from its start; all share the documents
    // folder.
    void Run(const std::string& schedule, uint32_t frames, uint32_t capture, const std::string& folder) {
        ScopedPlatformFakes fakes;
        platform::SteppedClock clock;
        platform::SetClock(&clock);
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        std::vector<platform::ScheduledInput> events;
        std::string error;
        ASSERT_TRUE(platform::ParseInputSchedule(schedule, events, error)) << error;
        platform::ScriptedInputSystem input(events);
        platform::SetInputSystem(&input);
        CDeterministicVemra app({.frames = frames, .seed = 1, .captureFolder = captures_.EnginePath() + "\\" + folder,
                                 .captureAt = {capture}},
                                &input, &*fakes.sound);
        EXPECT_EQ(RunProgramEntry("", app), kExitPlayed);
        EXPECT_FALSE(app.Failed());
        platform::SetInputSystem(nullptr);
        platform::SetClock(nullptr);
    }
    void Capture(const std::string& folder, uint32_t frame, CBitmap& bitmap) {
        char name[32];
        std::snprintf(name, sizeof name, "\\frame-%06u.png", frame);
        EXPECT_TRUE(bitmap.LoadFromFile(captures_.EnginePath() + "\\" + folder + name)) << folder << name;
    }
    bool ReadSave(int32_t fileNumber, SaveFile& save) {
        char name[32];
        std::snprintf(name, sizeof name, "Save%03d.dat", fileNumber);
        CFile file;
        if (!file.Open(platform::ToEnginePath((game_.UserFolder() / "Save" / name).string()), FileMode::Read)) {
            return false;
        }
        return ReadSaveFile(file, save, SaveFileLimits{3, 1000});
    }

    ScopedSampleGame game_;
    ScopedTempFolder captures_;
};

TEST_F(SampleChoiceTest, AChoiceSavedOpenComesBackAndItsAnswerLeadsOn) {
    std::string first;
    for (int32_t frame = 160; frame <= 790; frame += 10) first += std::to_string(frame) + " click 400 300\n";
    first += "801 click 400 300\n900 click 400 300\n" + std::to_string(kSaveFrame) + " save 5\n";
    Run(first, kSaveFrame, kSaveFrame - 1, "save");
    ASSERT_TRUE(std::filesystem::exists(game_.UserFolder() / "Save" / "Save006.dat"));
    const std::string load = "1 move 400 300\n" + std::to_string(kLoadFrame) + " load 5\n140 move 401 300\n" +
                             "141 move 400 300\n";
    Run(load, kAfterLoad, kAfterLoad, "load");

    // The column of answers between the two characters (whose pictures the
    // load makes over the dusk, tinted, as the save test shows) is the same
    // pixel for pixel; its frames are there.
    CBitmap saved, loaded;
    Capture("save", kSaveFrame - 1, saved);
    Capture("load", kAfterLoad, loaded);
    ASSERT_EQ(saved.GetWidth(), 800);
    ASSERT_EQ(loaded.GetWidth(), 800);
    int32_t different = 0;
    for (int32_t y = 140; y < 290; ++y) {
        for (int32_t x = 260; x < 540; ++x) {
            if (!(At(saved, x, y) == At(loaded, x, y)) && ++different <= 5) ADD_FAILURE() << "differs at " << x << "," << y;
        }
    }
    EXPECT_EQ(different, 0);
    // The rim of the second answer's frame, light blue, in both.
    for (const CBitmap* b : {&saved, &loaded}) {
        const Rgb rim = At(*b, 400, 197);
        EXPECT_GT(rim.b, 150);
    }

    // From the loaded choice: the town, then the timed choice left alone.
    const std::string answer = load + "170 move 400 216\n190 click 400 216\n300 save 6\n310 click 400 216\n" +
                               "600 save 7\n";
    Run(answer, 600, 600, "answer");
    SaveFile town, late;
    ASSERT_TRUE(ReadSave(7, town));
    ASSERT_TRUE(ReadSave(8, late));
    EXPECT_EQ(FieldText(town.state->MessageText), platform::Utf8ToCp932("町は、人でにぎわっています。"));
    bool listed = false;
    for (const BacklogEntry& e : town.backlog) {
        listed |= FieldText(e.text) == platform::Utf8ToCp932("【選択肢】@n　海へ行く@n＞町へ行く@n　家に帰る@n");
    }
    EXPECT_TRUE(listed) << "the backlog lists the answers with the one taken";
    EXPECT_EQ(late.state->ScriptPosition.variables[kQuickVariable], -2) << "nobody answered in time";
    EXPECT_EQ(FieldText(late.state->MessageText), platform::Utf8ToCp932("時間切れです。答えは、また今度。"));
}

}  // namespace
