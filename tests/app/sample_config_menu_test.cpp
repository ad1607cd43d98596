// The sample game's configuration menu in the real program, driven by the
// pointer and the keys: the control bar's CONFIG opens it on its first
// page; the text page's speed slider dragged to its left end makes the next
// live sample type slowly; a key assigned through its prompt shows its new
// name; the font arrows change the face the sample is set in; closing the
// menu writes the settings file with every new value.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "captured_pixels.h"
#include "core/player_settings.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "platform/fake/fake_glyph_outlines.h"
#include "platform/text_encoding.h"
#include "sample_game.h"
#include "sample_program_fixture.h"
#include "sample_run.h"

namespace {

// The menu's pages stand in the list area from y 64 (demo/system/
// system_config_picture.cpp): a page's gold mark at (36 to 40, 78 to 100).
constexpr int32_t kListTop = 64;
// The text page's sample box, across the screen from x 216 to 716 and 48
// high from 194 below the page's top; the sample's text starts 14 in.
constexpr int32_t kBoxLeft = 216, kBoxRight = 716, kBoxTop = kListTop + 194, kBoxBottom = kBoxTop + 48;
constexpr int32_t kSampleLeft = 230;
// The label of pad function A's key on the controls page, centred on
// (206, 144).
constexpr int32_t kKeyLabelLeft = 146, kKeyLabelRight = 266, kKeyLabelTop = 132, kKeyLabelBottom = 156;
// The sample game's first preview text, "文字の速さはこのくらいです。".
constexpr int32_t kSampleGlyphs = 14;
constexpr uint32_t kGold = 0xFFD060;

// Key A's scan code, as the settings file keeps it, for the key Q.
constexpr uint8_t kScanQ = 0x10;

// The rightmost column of the box that holds anything but the box's ground
// (taken at its bottom right corner); the box's left edge when none does.
int32_t InkReach(const CBitmap& shot) {
    const uint32_t ground = PixelRgb(shot, kBoxRight - 4, kBoxBottom - 4);
    int32_t reach = kSampleLeft;
    for (int32_t y = kBoxTop + 4; y < kBoxBottom - 4; ++y) {
        for (int32_t x = kSampleLeft; x < kBoxRight - 4; ++x) {
            if (PixelRgb(shot, x, y) != ground) reach = std::max(reach, x);
        }
    }
    return reach;
}

// Every Shift-JIS character gets a glyph of its own look: a bar whose place
// and length follow the code, so that two texts of the same length differ.
void GiveEveryCharacterAGlyph(platform::FakeGlyphOutlines& outlines) {
    outlines.metrics = {16, 4};
    const auto glyph = [](uint32_t code) {
        std::vector<uint8_t> rows(12 * 16, 0);
        const int32_t column = static_cast<int32_t>(code % 10), top = static_cast<int32_t>(code / 10 % 8);
        for (int32_t r = top; r < 16; ++r) rows[static_cast<size_t>(r * 12 + column)] = 255;
        for (int32_t c = 0; c < 12; ++c) rows[static_cast<size_t>(top * 12 + c)] = 255;
        return platform::MakeCoverage(12, 16, rows, 2, 14);
    };
    for (uint32_t code = 0x21; code < 0x7F; ++code) outlines.glyphs[code] = glyph(code);
    for (uint32_t lead = 0x81; lead <= 0x9F; ++lead) {
        for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) outlines.glyphs[lead << 8 | trail] = glyph(lead << 8 | trail);
    }
}

class SampleConfigMenuTest : public SampleProgramTest {
protected:
    void SetUp() override {
        SampleProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(GiveOwnClassName(game_.GameFolder(), "config-menu"));
    }

    void Run(const std::string& schedule, uint32_t frames, std::vector<uint32_t> captures) {
        platform::ScopedFakeGlyphOutlines outlines;
        GiveEveryCharacterAGlyph(*outlines);
        // The faces the font arrows step through: the game's own, then two
        // more.
        const auto installFaces = [](ScopedPlatformFakes& fakes, platform::ScriptedInputSystem&) {
            const std::string own = platform::Utf8ToCp932("IPAゴシック");
            for (const std::string& face : {own, std::string("FaceB"), std::string("FaceC")}) {
                fakes.fonts->families.push_back({.name = face, .fixedPitch = true, .japanese = true, .outline = true});
            }
        };
        run_.Run(schedule, {.frames = frames, .captureAt = std::move(captures), .prepare = installFaces});
        for (const platform::GlyphFontRequest& r : outlines->requests) faces_.push_back(r.face);
    }

    std::vector<std::string> faces_;
};

TEST_F(SampleConfigMenuTest, ThePlayerChangesTheSettingsInTheMenuAndClosingKeepsThem) {
    // Frame by frame (the first page waits for its click from frame 199):
    // CONFIG on the control bar at 330; the text page's tab at 370. The
    // first sample starts when the menu opens, at the text speed of 24 (8
    // frames a glyph). The speed slider (y 148, its track from x 216 over
    // 280 pixels, the knob at 426 for 24) is pressed, dragged past its left end
    // and released at 450: the next sample, from about frame 547, types
    // at speed 0 (32 frames a glyph). The controls page at 700; pad function
    // A's button (300, 144) asks for a key at 730, Q is pressed at 745. Back
    // on the text page, the font's next arrow (606, 336) twice and its
    // previous arrow (230, 336) once. The menu's close button at 1000.
    const std::string schedule =
        "300 move 718 578\n330 click 718 578\n340 move 400 20\n"
        "360 move 173 580\n370 click 173 580\n380 move 400 20\n"
        "430 move 426 148\n440 press 426 148\n445 move 330 148\n448 move 200 148\n450 release 200 148\n460 move 400 20\n"
        "690 move 329 580\n700 click 329 580\n720 move 300 144\n730 click 300 144\n"
        "745 key Q\n748 keyup Q\n760 move 400 20\n"
        "790 move 173 580\n800 click 173 580\n820 move 606 336\n830 click 606 336\n850 click 606 336\n"
        "860 move 230 336\n870 click 230 336\n880 move 400 20\n"
        "990 move 712 578\n1000 click 712 578\n1010 move 400 20\n";
    Run(schedule, 1060, {329, 360, 431, 464, 484, 725, 780});

    // The menu on its first page, then on the text page.
    const CBitmap& before = run_.Capture(329);
    const CBitmap& first = run_.Capture(360);
    EXPECT_NE(PixelRgb(before, 38, kListTop + 24), kGold);
    EXPECT_EQ(PixelRgb(first, 38, kListTop + 24), kGold) << "a page's mark";

    // The first sample, at speed 24 (a glyph a frame), stands whole; the
    // next one, begun at frame 457 after the drag, types a glyph every 4
    // frames: twenty frames give it five glyphs more, where the old speed
    // would have shown all fourteen.
    const int32_t whole = InkReach(run_.Capture(431)) - kSampleLeft;
    const int32_t glyph = whole / kSampleGlyphs;
    const int32_t early = InkReach(run_.Capture(464)) - kSampleLeft;
    const int32_t later = InkReach(run_.Capture(484)) - kSampleLeft;
    EXPECT_GE(glyph, 20) << "the first sample stands whole";
    EXPECT_GE(early, glyph) << "the next sample has begun";
    EXPECT_GE(later - early, 4 * glyph);
    EXPECT_LE(later - early, 6 * glyph);
    EXPECT_LT(later, whole) << "and is still typing";

    // The key's label before the prompt and after Q was pressed.
    EXPECT_GT(DifferingPixels(run_.Capture(725), run_.Capture(780), kKeyLabelLeft, kKeyLabelTop, kKeyLabelRight,
                              kKeyLabelBottom),
              10)
        << "the label shows the new key";

    // The sample was set in the next face, then in the one after it (the
    // step back returns to a face already made, which the settings file
    // shows below).
    std::vector<std::string> steps;
    for (const std::string& face : faces_) {
        if (face == "FaceB" || face == "FaceC") steps.push_back(face);
    }
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "FaceB");
    EXPECT_EQ(steps.back(), "FaceC");

    EXPECT_TRUE(game_.ReadSettings());
    EXPECT_EQ(g_settings[SettingId::TextSpeed], 0);
    EXPECT_EQ(g_userSettings.KeyButtonMap[8], kScanQ);
    const auto font = g_userSettings.GetFontName();
    EXPECT_EQ(std::string(font.data()), "FaceB");
}

}  // namespace
