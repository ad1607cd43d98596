// The sample game's messages in the running program, frame by frame on the
// stepped clock: a page half typed, the page complete with its speaker's
// name and face, and the backlog screen over the pages read. The captures
// are kept in the build folder (message-captures/) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/deterministic_vemra.h"
#include "app/program_entry.h"
#include "core/game_definition.h"
#include "graphics/bitmap.h"
#include "platform/glyph_outlines.h"
#include "platform/input_schedule.h"
#include "platform/message_pump.h"
#include "platform/scripted_input.h"
#include "platform/stepped_clock.h"
#include "platform/system_glyph_outlines.h"
#include "sample_game.h"
#include "text/backlog.h"
#include "text/backlog_manager.h"
#include "text/message_display.h"
#include "text/message_handles.h"
#include "text/string_object.h"

namespace {

namespace fs = std::filesystem;

TEST(MessageProgramTest, APageTypesOutWithItsNameAndFaceAndTheBacklogListsThePagesRead) {
    ScopedSampleGame game;
    ScopedPlatformFakes fakes;
    ASSERT_TRUE(game.Ready()) << "the demo_game target builds the sample game";
    ASSERT_TRUE(LoadGameDefinition("System.dat"));
    platform::SteppedClock clock;
    platform::SetClock(&clock);
    platform::SetGlyphOutlines(&platform::SystemGlyphOutlines());
    std::vector<platform::ScheduledInput> events;
    std::string error;
    // The tour's timed page and the opening scene, the greeting from about
    // frame 152; the first click ends the greeting, the second the heroine's
    // page.
    ASSERT_TRUE(platform::ParseInputSchedule("1 move 400 300\n220 click 400 300\n230 click 400 300\n", events, error));
    platform::ScriptedInputSystem input(events);
    platform::SetInputSystem(&input);
    ScopedTempFolder captures;
    CDeterministicVemra app({.frames = 320, .seed = 1, .captureFolder = captures.EnginePath(),
                             .captureAt = {245, 300, 320}},
                            &input, &*fakes.sound);
    ASSERT_TRUE(app.Init());

    size_t typedAt245 = 0, glyphs = 0;
    bool named = false, faced = false, complete = false;
    while (!platform::GetMessagePump().PeekMessage()) {
        app.OnIdle();
        const auto* page = static_cast<const CString*>(g_messageHandles.text.Get());
        if (app.Frames() == 245 && page) {
            for (const auto& g : page->GetLayout().glyphs) typedAt245 += g->rendered ? 1 : 0;
            glyphs = page->GetLayout().glyphs.size();
            named = static_cast<bool>(g_messageHandles.nameText);
            faced = static_cast<bool>(g_messageHandles.face);
        }
        if (app.Frames() == 300) complete = page && page->state == 2 && g_messageHandles.face;
        // The player opens the backlog (the system menu's way comes later).
        if (app.Frames() == 305) {
            HideAllWindows();
            OpenBacklogScreen();
        }
    }
    EXPECT_GT(typedAt245, 0u);
    EXPECT_LT(typedAt245, glyphs) << "half typed";
    EXPECT_TRUE(named);
    EXPECT_TRUE(faced);
    EXPECT_TRUE(complete);
    ASSERT_EQ(BacklogList.size(), 3u) << "the greeting, the heroine's page and the page on screen";
    auto* screen = static_cast<CBackLogManager*>(BackLogManagerHandle.Get());
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->Entries().size(), 3u);
    const CObject* newest = screen->Entries().front().Get();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->y + newest->height, g_gameDef.ScreenHeight) << "the newest entry stands on the bottom";
    EXPECT_EQ(screen->VoiceButtons().size(), 2u) << "the two pages with a face";
    app.Exit();
    platform::SetGlyphOutlines(nullptr);
    platform::SetInputSystem(nullptr);
    platform::SetClock(nullptr);

    const fs::path kept = fs::path(VEMRA_BINARY_DIR) / "message-captures";
    fs::create_directories(kept);
    for (const char* name : {"frame-000245.png", "frame-000300.png", "frame-000320.png"}) {
        CBitmap bitmap;
        EXPECT_TRUE(bitmap.LoadFromFile(captures.EnginePath() + "\\" + name)) << name;
        fs::copy_file(captures.Path() / name, kept / name, fs::copy_options::overwrite_existing);
    }
}

}  // namespace
