// What stands over the sample game's scene in the running program, frame by
// frame on the stepped clock: the music's title slides in at the top right
// when each piece starts and goes after its time, and the screenshot hot key
// shows where the picture went in the information line. The captures are
// kept in the build folder (overlay-captures/) to be looked at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/deterministic_vemra.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "graphics/bitmap.h"
#include "platform/glyph_outlines.h"
#include "platform/input_schedule.h"
#include "platform/message_pump.h"
#include "platform/scripted_input.h"
#include "platform/stepped_clock.h"
#include "platform/system_glyph_outlines.h"
#include "platform/text_encoding.h"
#include "sample_game.h"
#include "sysui/system_ui_state.h"
#include "text/string_object.h"

namespace {

namespace fs = std::filesystem;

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

// Pixels of the banner's text colour, (255, 255, 232) and near it, in a
// rectangle.
int32_t BannerPixels(const CBitmap& bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    int32_t n = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const Rgb c = At(bitmap, x, y);
            n += c.r > 240 && c.g > 240 && c.b > 200 ? 1 : 0;
        }
    }
    return n;
}

// The music starts on the first frames and changes to the night theme
// after three seconds; the key is pressed at frame 100, and its notice
// holds until about frame 240.
constexpr uint32_t kBannerShown = 40, kNoticeShown = 120, kBannerGone = 170, kNightBanner = 260;

TEST(OverlayProgramTest, TheMusicTitleAndTheScreenshotNoticeShowOverTheScene) {
    ScopedSampleGame game;
    ScopedPlatformFakes fakes;
    ASSERT_TRUE(game.Ready()) << "the demo_game target builds the sample game";
    ASSERT_TRUE(LoadGameDefinition("System.dat"));
    platform::SteppedClock clock;
    platform::SetClock(&clock);
    platform::SetGlyphOutlines(&platform::SystemGlyphOutlines());
    std::vector<platform::ScheduledInput> events;
    std::string error;
    ASSERT_TRUE(platform::ParseInputSchedule("1 move 400 300\n100 key F11\n101 keyup F11\n", events, error));
    platform::ScriptedInputSystem input(events);
    platform::SetInputSystem(&input);
    ScopedTempFolder captures;
    CDeterministicVemra app({.frames = kNightBanner, .seed = 1, .captureFolder = captures.EnginePath(),
                             .captureAt = {kBannerShown, kNoticeShown, kBannerGone, kNightBanner}},
                            &input, &*fakes.sound);
    ASSERT_TRUE(app.Init());
    std::map<uint32_t, int32_t> banner;
    std::string notice;
    while (!platform::GetMessagePump().PeekMessage()) {
        app.OnIdle();
        const CObject* shown = g_systemUi.BGMNameHandle.Get();
        banner[app.Frames()] = shown ? const_cast<CObject*>(shown)->GetNumber() : -1;
        if (app.Frames() == kNoticeShown) {
            CObject* line = g_systemUi.InfoMessageHandle.Get();
            if (line && !line->children.empty() && line->children[0]) {
                notice = static_cast<CString*>(line->children[0].Get())->GetLayout().text;
            }
        }
    }
    app.Exit();
    platform::SetGlyphOutlines(nullptr);
    platform::SetInputSystem(nullptr);
    platform::SetClock(nullptr);

    EXPECT_EQ(banner[kBannerShown], 0) << "the day theme's title";
    EXPECT_EQ(banner[kBannerGone], -1) << "gone after 160 frames";
    EXPECT_EQ(banner[kNightBanner], 1) << "the night theme's, since the change";
    EXPECT_EQ(notice, platform::Utf8ToCp932("0001.bmpに保存しました"));
    EXPECT_TRUE(fs::is_regular_file(game.UserFolder() / "ScreenShot" / "0001.bmp"));

    std::map<uint32_t, std::unique_ptr<CBitmap>> frames;
    for (const uint32_t frame : {kBannerShown, kNoticeShown, kBannerGone, kNightBanner}) {
        char name[32];
        std::snprintf(name, sizeof name, "\\frame-%06u.png", frame);
        auto bitmap = std::make_unique<CBitmap>();
        ASSERT_TRUE(bitmap->LoadFromFile(captures.EnginePath() + name)) << name;
        ASSERT_EQ(bitmap->GetWidth(), 800);
        frames[frame] = std::move(bitmap);
    }
    // The title at the top right, clear of the band that opens the save bar:
    // "テーマ" ends about 6 pixels from the band, "テーマ（夜）" starts
    // further left.
    const int32_t edge = 800 - g_gameDef.EdgeBandSize;
    EXPECT_GT(BannerPixels(*frames[kBannerShown], edge - 80, 0, edge, 26), 60);
    EXPECT_EQ(BannerPixels(*frames[kBannerGone], edge - 200, 0, edge, 26), 0);
    EXPECT_GT(BannerPixels(*frames[kNightBanner], edge - 140, 0, edge - 80, 26), 20);
    // The notice's band at the bottom edge: its frame in colour 19, (24, 40,
    // 88), along the top of its 26 rows and down its left edge, under the
    // white glow that lifts every channel alike.
    const CBitmap& noticed = *frames[kNoticeShown];
    const auto framed = [](const Rgb& c) { return c.r >= 24 && c.g - c.r == 16 && c.b - c.r == 64; };
    const Rgb frame = At(noticed, 100, 600 - 26);
    EXPECT_TRUE(framed(frame)) << frame.r << "," << frame.g << "," << frame.b;
    EXPECT_EQ(At(noticed, 0, 590), frame);
    EXPECT_NE(At(noticed, 100, 600 - 27), frame);
    EXPECT_FALSE(framed(At(*frames[kNightBanner], 100, 600 - 26))) << "the notice has gone";

    const fs::path kept = fs::path(VEMRA_BINARY_DIR) / "overlay-captures";
    fs::create_directories(kept);
    for (const auto& entry : fs::directory_iterator(captures.Path())) {
        if (entry.path().extension() == ".png") {
            fs::copy_file(entry.path(), kept / entry.path().filename(), fs::copy_options::overwrite_existing);
        }
    }
}

}  // namespace
