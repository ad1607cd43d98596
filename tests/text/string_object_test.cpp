// Text blocks as scene objects: typing, block fades, completion on a click,
// showing and hiding, and a line of Japanese with ruby, outline and shadow
// rendered through the system's glyph outlines into a PNG.
#include <gtest/gtest.h>

#include <string>

#include <cstdlib>
#include <vector>

#include "app/app_globals.h"
#include "app/skip_level.h"
#include "core/pack.h"
#include "support/scoped_temp_folder.h"
#include "text/gaiji_file.h"
#include "graphics/memory_surface.h"
#include "graphics/surface_kind.h"
#include "platform/system_glyph_outlines.h"
#include "text/string_object.h"
#include "text/text_kind.h"
#include "text_fixture.h"

namespace {

// Drives CString blocks directly, without an object manager: a test sets the globals, constructs
// the block and calls Update once per frame. The states read here are 0 typing, 3 fading in as a
// block, 2 shown, 9 hiding, 8 hidden and 12 coming back from hidden.
class StringObjectTest : public TextFixture {
protected:
    // The app globals go first, while g_pSurfaceManager still points at the fixture's cache; the
    // base TearDown clears that pointer and so runs last.
    void TearDown() override {
        ResetAppGlobals();
        TextFixture::TearDown();
    }
    void SetFontName(const std::string& utf8) {
        const std::string name = platform::Utf8ToCp932(utf8);
        g_userSettings.SetFontName(name.data(), name.size());
    }
};

TEST_F(StringObjectTest, TypesGlyphByGlyphThenShowsAsOneSurface) {
    // 0x82A0 is あ in CP932, the code under which the fake outlines find the glyph. Coverage 64 is
    // full ink, as the opaque white pixel at the end shows.
    outlines->glyphs[0x82A0] = platform::MakeCoverage(4, 4, std::vector<uint8_t>(16, 64), 2, 10);
    g_settings[SettingId::TextSpeed] = 24;  // 8 eighths: one frame per glyph
    // The glyph delays are 0, 8 and 16 eighths, 32 - 24 for each full-width glyph before, so the
    // third glyph decides how long the typing lasts.
    CString text(TextKind::Message, Sjis("あああ"), 10, 10, 200, 0xFFFFFF, -1, nullptr);
    EXPECT_EQ(text.state, 0);
    EXPECT_FALSE(text.IsSettled());
    int frames = 0;
    // The cap of 100 makes a block that never settles fail the checks below instead of hanging the
    // run.
    while (text.state == 0 && frames < 100) {
        text.Update();
        ++frames;
    }
    EXPECT_EQ(text.state, 2);
    // The last glyph waits two frames (16 eighths), renders in the third and
    // fades in over the next six.
    EXPECT_EQ(frames, 2 + 1 + 6);
    EXPECT_GT(text.width, 0);
    CMemorySurface screen;
    ASSERT_TRUE(screen.Create(100, 60, SurfaceKind::Texture));
    screen.Clear(0xFF000000);
    text.Draw(screen, 0, 0);
    // The coverage's corner: 2 right of the pen, ascent 12 - 10 below the top.
    EXPECT_EQ(screen.GetPixel(10 + 2, 10 + 2), 0xFFFFFFFFu);
}

TEST_F(StringObjectTest, WithoutDelayTheBlockFadesInWhole) {
    g_settings[SettingId::TextSpeed] = 32;
    CString text(TextKind::Message, Sjis("あい"), 0, 0, 200, 0xFFFFFF, -1, nullptr);
    // Speed 32 leaves a delay of 32 - 32 = 0, so the constructor skips typing and starts the block
    // fade, which takes six frames.
    EXPECT_EQ(text.state, 3);
    for (int i = 0; i < 6; ++i) text.Update();
    EXPECT_EQ(text.state, 2);
}

TEST_F(StringObjectTest, SkippingShowsAtOnceAndClosingRemovesInTheSameFrame) {
    // Set before the constructor, which picks the starting state; at the fixture's speed 0 the
    // block would otherwise start typing in state 0.
    SkipLevel = 1;
    CString text(TextKind::Message, Sjis("あい"), 0, 0, 200, 0xFFFFFF, -1, nullptr);
    EXPECT_EQ(text.state, 2);
    text.Close();
    EXPECT_TRUE(text.IsDead());
}

TEST_F(StringObjectTest, AClickCompletesTypingAndThePageWaitContinues) {
    g_settings[SettingId::ClickAdvancesWhileTyping] = 0;
    CString text(TextKind::Message, Sjis("あい@pうえ"), 0, 0, 200, 0xFFFFFF, -1, nullptr);
    // The layout stops at @p, so only あ and い exist until the page wait is passed.
    EXPECT_EQ(text.GetLayout().glyphs.size(), 2u);
    EXPECT_FALSE(text.Continue());
    EXPECT_EQ(text.state, 2);
    EXPECT_EQ(text.GetLayout().glyphs.size(), 2u) << "the click only completed the text";
    // The text is complete now, so this click passes the wait: うえ is laid out behind the first two
    // glyphs and typing starts again. The result stays false because the block still had text to
    // give; true comes only once nothing is left.
    EXPECT_FALSE(text.Continue());
    EXPECT_EQ(text.GetLayout().glyphs.size(), 4u);
    EXPECT_EQ(text.state, 0);
    text.Complete();
    EXPECT_TRUE(text.Continue());
}

TEST_F(StringObjectTest, ShowAndHideKeepToTheirStates) {
    g_settings[SettingId::TextSpeed] = 32;
    CString text(TextKind::Message, Sjis("あ"), 0, 0, 200, 0xFFFFFF, -1, nullptr);
    text.Complete();
    // Show on a block already shown must not restart a fade, just as the second Hide below must
    // leave a hidden block in state 8.
    text.Show();
    EXPECT_EQ(text.state, 2);
    text.Hide();
    EXPECT_EQ(text.state, 9);
    while (text.state == 9) text.Update();
    EXPECT_EQ(text.state, 8);
    text.Hide();
    EXPECT_EQ(text.state, 8);
    text.Show();
    EXPECT_EQ(text.state, 12);
}

TEST_F(StringObjectTest, BacklogHoldsASurfaceOnlyWhileOnScreen) {
    // The block at y 10 lies within the 100 rows, at y 300 wholly below them. Update makes that
    // decision, so each SetPos needs one before the surface is checked.
    g_gameDef.ScreenHeight = 100;
    outlines->glyphs[0x82A0] = platform::MakeCoverage(4, 4, std::vector<uint8_t>(16, 64), 0, 10);
    CString text(TextKind::Backlog, Sjis("ああ"), 0, 10, 200, 0xFFFFFF, -1, nullptr);
    text.Update();
    ASSERT_TRUE(text.GetLayout().surface);
    EXPECT_TRUE(text.GetLayout().glyphs[0]->rendered);
    text.SetPos(0, 300);
    text.Update();
    EXPECT_FALSE(text.GetLayout().surface);
    // The flag has to fall with the surface; a glyph still marked as rendered would be missing
    // from the new surface when the block scrolls back.
    EXPECT_FALSE(text.GetLayout().glyphs[0]->rendered);
    text.SetPos(0, 20);
    text.Update();
    ASSERT_TRUE(text.GetLayout().surface);
    EXPECT_TRUE(text.GetLayout().glyphs[1]->rendered);
}

TEST_F(StringObjectTest, GlyphsComposeIntoAnotherImage) {
    outlines->glyphs[0x82A0] = platform::MakeCoverage(4, 4, std::vector<uint8_t>(16, 64), 0, 10);
    CString text(TextKind::ConfigLabel, Sjis("ああ"), 0, 0, 0, 0xFF0000, -1, nullptr);
    CMemorySurface label;
    ASSERT_TRUE(label.Create(60, 30, SurfaceKind::Texture));
    label.Clear(0);
    // No Update ran before: DrawGlyphsTo renders the glyphs itself, so a label needs no frames to
    // pass.
    text.DrawGlyphsTo(label, 0, 0);
    // The second glyph: 20 + 4 to the right, 12 - 10 down.
    EXPECT_EQ(label.GetPixel(24, 2), 0xFFFF0000u);
}

TEST_F(StringObjectTest, LineBottomsAndEndPosition) {
    CString text(TextKind::Choice, Sjis("　あ@n　"), 5, 7, 200, 0xFFFFFF, -1, nullptr);
    EXPECT_EQ(text.GetLineBottom(0), 7 + 20);
    EXPECT_EQ(text.GetLineBottom(1), -1);
    EXPECT_EQ(text.GetLineBottom(2), 20 + 7 + 26);
    int32_t ex, ey;
    text.GetEndPos(ex, ey);
    // The end is the left edge of the last line's space, not the pen 24 further on, and its y is
    // that line's top: one line of 20 + 6 below the block.
    EXPECT_EQ(ex, 5);
    EXPECT_EQ(ey, 7 + 26);
    text.SetPos(15, 17);
    text.GetEndPos(ex, ey);
    EXPECT_EQ(ey, 17 + 26);
}

TEST_F(StringObjectTest, JapaneseWithRubyOutlineAndShadowThroughTheSystemOutlines) {
    // A filled diamond as the external character "@g01" of the 28 x 28 cell.
    ScopedTempFolder folder;
    std::vector<uint8_t> diamond(28 * 28, 0);
    for (int32_t r = 0; r < 28; ++r) {
        for (int32_t c = 0; c < 28; ++c) {
            if (std::abs(r - 14) + std::abs(c - 14) < 12) diamond[static_cast<size_t>(r * 28 + c)] = 255;
        }
    }
    const std::vector<uint8_t> gaiji = WriteGaiji(28, 28, diamond);
    folder.WriteFile("Gaiji012828.fil", std::string(gaiji.begin(), gaiji.end()));
    CPack pack;
    ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
    g_pPack = &pack;
    // Replaces the fixture's fake outlines, so the glyph shapes now depend on the system's font;
    // the checks below therefore count pixels against loose limits.
    platform::SetGlyphOutlines(&platform::SystemGlyphOutlines());
    SetFontName("ＭＳ ゴシック");
    g_settings[SettingId::FontOptions] = 2;      // gradient
    g_settings[SettingId::FontOptions + 2] = 2;  // outline
    g_settings[SettingId::FontOptions + 3] = 2;  // shadow
    g_settings[SettingId::TextSpeed] = 32;
    // Row 3 is the one a message is laid out with; its 28 x 28 cell matches the size in the
    // external character's file name.
    TextSizeTable[3] = TextSizeRow{28, 28, 2, 8};
    g_gameDef.RubyGlyph = {12, 12, 0};
    g_gameDef.MessageTextBox = {0, 0, 600, 14};
    CString text(TextKind::Message, Sjis("吾輩は@r猫@ねこ@である。名前はまだ@r無@な@い。@g01"), 16, 8, 600,
                 0xFFF0C0, -1, nullptr);
    text.Complete();
    CMemorySurface screen;
    ASSERT_TRUE(screen.Create(640, 64, SurfaceKind::Texture));
    // This background falls into neither count below: red 0x30 is too bright for an edge and too
    // dark for the text colour.
    screen.Clear(0xFF305080);
    text.Draw(screen, 0, 0);
    const std::string path = std::string(VEMRA_BINARY_DIR) + "/text_capture.png";
    EXPECT_TRUE(screen.SavePNG(path, false));
    // Ink of the text colour and black edges both show.
    int text_pixels = 0, edge_pixels = 0;
    for (int32_t py = 0; py < 64; ++py) {
        for (int32_t px = 0; px < 640; ++px) {
            const Pixel32 p = screen.GetPixel(px, py);
            if (((p >> 16) & 0xFF) < 0x10 && ((p >> 8) & 0xFF) < 0x10 && (p & 0xFF) < 0x10) ++edge_pixels;
            if (((p >> 16) & 0xFF) > 0xE0 && ((p >> 8) & 0xFF) > 0xC0) ++text_pixels;
        }
    }
    EXPECT_GT(text_pixels, 500);
    EXPECT_GT(edge_pixels, 500);
    // The external character stands after the last glyph, centred in its cell.
    const CChar& last = *text.GetLayout().glyphs.back();
    EXPECT_TRUE(last.external);
    EXPECT_FALSE(last.blank);
    // Glyph positions already include the block's own, and the block was drawn at offset 0, so
    // they serve as screen coordinates. Adding 14 reaches the diamond's middle.
    const Pixel32 centre = screen.GetPixel(last.x + 14, last.y + 14);
    EXPECT_GT((centre >> 16) & 0xFF, 0xC0u) << std::hex << centre;
    EXPECT_GT(centre & 0xFF, 0x90u) << std::hex << centre;
    platform::SetGlyphOutlines(nullptr);
    // The pack is a local of this test, so the global pointer must not outlive it.
    g_pPack = nullptr;
}

}  // namespace
