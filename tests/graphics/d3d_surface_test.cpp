// Card surfaces on the recording software device: where each draw runs, the
// passes of the draw modes, and what the card draws against the software
// loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "card_rig.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "surface_test_util.h"

namespace {

using card_test::CardRig;
using D = DrawMode;
using K = SurfaceKind;

// Matches at the start of a call, because recorded calls may carry their arguments: "Draw" finds
// "Draw strip T ..." as well. Searching backwards from position 0 can match nowhere else.
bool Has(const std::vector<std::string>& calls, const std::string& prefix) {
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

// The seed fixes the sequence, so a failure repeats with the same pixels. With opaque set, the
// alpha byte is forced to FF; otherwise alpha is as random as the colours.
std::vector<Pixel32> Noise(int32_t n, uint32_t seed, bool opaque) {
    std::mt19937 rng(seed);
    std::vector<Pixel32> out(static_cast<size_t>(n));
    for (Pixel32& p : out) p = opaque ? (rng() | 0xFF000000u) : rng();
    return out;
}

TEST(D3DSurfaceTest, CreateSizesTexturesUpToPowersOfTwoAndRefusesWhatTheDeviceCannotHold) {
    CardRig rig;
    CD3DSurface s;
    ASSERT_TRUE(s.Create(1000, 600, K::Texture));
    EXPECT_EQ(s.GetWidth(), 1000);
    // Each side is rounded up by itself: 1000 and 600 both become 1024. At four bytes a pixel that
    // makes 1024 x 1024 x 4 = 4194304 bytes.
    EXPECT_EQ(s.GetTextureWidth(), 1024);
    EXPECT_EQ(s.GetTextureHeight(), 1024);
    EXPECT_EQ(s.GetByteSize(), 4194304);
    // A size the device cannot hold is refused before the old surface is given up, so width and
    // texture are still those of the first Create.
    EXPECT_FALSE(s.Create(g_maxTextureWidth + 1, 10, K::Texture));
    EXPECT_EQ(s.GetWidth(), 1000);
    EXPECT_NE(s.GetTexture(), 0u);
    CD3DSurface target;
    ASSERT_TRUE(target.Create(100, 60, K::RenderTarget));
    // A render target keeps its exact size; 100 is not rounded up to 128.
    EXPECT_EQ(target.GetTextureWidth(), 100);
    // A render target is listed in g_renderTargets by its address while it holds a surface.
    // Release has to take it out again, or the set would keep a pointer to an object that may be
    // gone.
    EXPECT_EQ(g_renderTargets.count(&target), 1u);
    target.Release();
    EXPECT_EQ(g_renderTargets.count(&target), 0u);
    // Zero gives 1, the smallest power of two, so that an empty side does not lead to an empty
    // texture.
    EXPECT_EQ(NextPowerOfTwo(0), 1);
    EXPECT_EQ(NextPowerOfTwo(513), 1024);
}

TEST(D3DSurfaceTest, EachBlitRunsWhereItsSourceAndDestinationAllow) {
    struct Case {
        const char* name;
        uint32_t source, destination, mode;
        bool programs;
        const char* expect;  // "card", "copy" or "software"
    };
    // The destination decides first: a plain texture cannot be drawn on by the card, so both rows
    // that end on one run in software. Grey then depends on pixel programs. Without them a texture
    // source falls back to the software loops, while a render-texture source is copied across.
    const Case cases[] = {
        {"texture onto the screen", K::Texture, K::RenderTarget, D::Blend, true, "card"},
        {"render texture onto a render texture", K::RenderTexture, K::RenderTexture, D::Copy, true, "card"},
        {"texture onto a texture", K::Texture, K::Texture, D::Copy, true, "software"},
        {"screen onto a render texture, whatever the mode", K::RenderTarget, K::RenderTexture, D::Blend, true, "copy"},
        {"screen onto a texture", K::RenderTarget, K::Texture, D::Copy, true, "software"},
        {"grey without programs", K::Texture, K::RenderTarget, D::Grey, false, "software"},
        {"grey from a render texture without programs", K::RenderTexture, K::RenderTarget, D::Grey, false, "copy"},
        {"grey with programs", K::Texture, K::RenderTarget, D::Grey, true, "card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::soft3d::SoftDeviceOptions options;
        if (!c.programs) options.caps.pixelProgramVersion = 0;
        CardRig rig(options);
        auto src = rig.Make(16, 16, c.source, 0xFF808080);
        auto dst = rig.Make(32, 32, c.destination, 0);
        // Making the two surfaces records calls of its own, and a Lock among them would pass for a
        // software blit.
        rig.device->calls.clear();
        src->Blt(*dst, 4, 4, Rect{0, 0, 16, 16}, c.mode, 128);
        const std::vector<std::string>& calls = rig.device->calls;
        // The order of the questions matters: a run that both draws and locks counts as "card",
        // and "software" is left for a blit that neither drew nor stretched.
        const std::string where = Has(calls, "Draw")          ? "card"
                                  : Has(calls, "StretchRect") ? "copy"
                                  : Has(calls, "Lock")        ? "software"
                                                              : "nothing";
        EXPECT_EQ(where, c.expect);
        // The copy replaces the pixels whatever the mode.
        if (where == "copy") {
            // In the Blend row a true blend at 128 over zero would leave about 40 in each channel;
            // the copy leaves the full 80. Alpha is masked off and not compared.
            EXPECT_EQ(dst->GetPixel(8, 8) & 0xFFFFFF, 0x808080u);
        }
    }
}

// Pins each mode down to the exact passes it sends, in order. A change to a blend factor, a colour
// or the number of passes shows here even where the picture would look much the same.
TEST(D3DSurfaceTest, EveryModeDrawsItsPasses) {
    // Draws as "texture, blend src/dst (GpuBlend numbers) or off, alpha
    // arg1/op (GpuArg, GpuOp numbers), colours, program".
    const std::string T = "Draw strip T ", N = "Draw strip none ";
    struct Case {
        const char* name;
        // Chooses the method in the loop below: Blt for 0, AlphaBlt for 1 and RuleBlt for 2. The
        // same mode can need quite different passes in each.
        int family;  // 0 plain, 1 alpha, 2 rule
        uint32_t mode;
        int32_t param;
        std::vector<std::string> draws;
    };
    // Parameters are brought into range first: Lighten 300 and Add 999 both end as FF. Sub puts
    // its adding pass between two of the white passes that Invert ends with: with 200 on the
    // screen and 50 in the source, 255 - ((255 - 200) + 50) = 150. In the rule family the strength
    // is doubled from the nearer base: 64 gives 64 x 2 = 128 or 80 hex, and 192 gives (192 - 128)
    // x 2 = 128, told apart by the alpha operation. An empty list means that the mode must send no
    // draw.
    const Case cases[] = {
        {"copy ignores its parameter", 0, D::Copy, 0, {T + "off alpha 0/0 d=FFFFFFFF s=FF000000"}},
        {"fill", 0, D::Fill, 0x70112233, {N + "off alpha 0/0 d=70112233 s=FF000000"}},
        {"grey", 0, D::Grey, 0, {T + "off alpha 0/0 d=FFFFFFFF s=FF000000 prog"}},
        {"half colour", 0, D::HalfColor, 0x00445566, {N + "blend 4/5 alpha 0/0 d=80445566 s=FF000000"}},
        {"darken", 0, D::Darken, 0x40, {T + "off alpha 0/0 d=FF404040 s=FF000000"}},
        {"lighten", 0, D::Lighten, 300,
         {T + "off alpha 0/0 d=FFFFFFFF s=FF000000", N + "blend 4/5 alpha 0/0 d=FFFFFFFF s=FF000000"}},
        {"half", 0, D::Half, 0, {T + "blend 4/5 alpha 1/0 d=80FFFFFF s=FF000000"}},
        {"blend 0 draws nothing", 0, D::Blend, 0, {}},
        {"blend", 0, D::Blend, 0x40, {T + "blend 4/5 alpha 1/0 d=40FFFFFF s=FF000000"}},
        {"add", 0, D::Add, 999, {T + "blend 4/1 alpha 1/0 d=FFFFFFFF s=FF000000"}},
        {"sub", 0, D::Sub, 0x20,
         {N + "blend 7/0 alpha 0/0 d=FFFFFFFF s=FF000000", T + "blend 4/1 alpha 1/0 d=20FFFFFF s=FF000000",
          N + "blend 7/0 alpha 0/0 d=FFFFFFFF s=FF000000"}},
        {"tint", 0, D::Tint, 0x7F102030, {T + "off alpha 0/0 d=7F102030 s=FF000000"}},
        {"brighten", 0, D::Brighten, 0x00102030, {T + "off alpha 0/0 d=FFFFFFFF s=00102030"}},
        {"grey tint", 0, D::GreyTint, 0x00FF8000, {T + "off alpha 0/0 d=FFFFFFFF s=FF000000 prog"}},
        {"tint add 0 draws nothing", 0, D::TintAdd, 0, {}},
        {"tint add", 0, D::TintAdd, 0x00102030, {T + "blend 1/1 alpha 1/0 d=00102030 s=FF000000"}},
        {"invert", 0, D::Invert, 0,
         {T + "off alpha 0/0 d=FFFFFFFF s=FF000000", N + "blend 7/0 alpha 0/0 d=FFFFFFFF s=FF000000"}},
        {"multiply", 0, D::Multiply, 0x80, {T + "blend 0/2 alpha 1/0 d=80FFFFFF s=FF000000"}},
        {"blend add", 0, D::BlendAdd, 0x80,
         {T + "blend 4/5 alpha 1/0 d=80FFFFFF s=FF000000", T + "blend 4/1 alpha 1/0 d=80FFFFFF s=FF000000"}},
        {"dither has no card rendition", 0, D::Dither, 0, {}},
        {"alpha copy", 1, D::Copy, 0, {T + "blend 4/5 alpha 0/0 d=FFFFFFFF s=FF000000"}},
        {"alpha fill", 1, D::Fill, 0x00112233, {T + "blend 4/5 alpha 0/0 d=FF000000 s=00112233"}},
        {"alpha half colour", 1, D::HalfColor, 0x00112233, {T + "blend 4/5 alpha 0/2 d=80000000 s=00112233"}},
        {"alpha lighten", 1, D::Lighten, 0x80, {T + "blend 4/5 alpha 0/0 d=FFFFFFFF s=FF000000 prog"}},
        {"alpha blend", 1, D::Blend, 0x80, {T + "blend 4/5 alpha 0/2 d=80FFFFFF s=FF000000"}},
        {"alpha tint add", 1, D::TintAdd, 0x00102030, {T + "blend 4/1 alpha 0/2 d=FF102030 s=FF000000"}},
        {"alpha shadow", 1, D::Shadow, 0x1000, {T + "blend 4/5 alpha 0/2 d=FF000000 s=FF000000"}},
        {"alpha multiply", 1, D::Multiply, 0x40, {T + "blend 0/2 alpha 0/2 d=40FFFFFF s=FF000000"}},
        {"alpha invert has no card rendition", 1, D::Invert, 0, {}},
        {"rule blend below half", 2, D::Blend, 64, {T + "blend 4/5 alpha 0/2 d=80FFFFFF s=FF000000"}},
        {"rule blend above half", 2, D::Blend, 192, {T + "blend 4/5 alpha 0/3 d=80FFFFFF s=FF000000"}},
        {"rule lighten", 2, D::Lighten, 32,
         {T + "off alpha 0/0 d=FFFFFFFF s=FF000000", T + "blend 4/5 alpha 0/2 d=40000000 s=FFFFFFFF"}},
        {"rule darken", 2, D::Darken, 160,
         {T + "off alpha 0/0 d=FFFFFFFF s=FF000000", T + "blend 5/4 alpha 0/3 d=40000000 s=FF000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row, so that no render state left by one mode can hide a state that
        // the next fails to set.
        CardRig rig;
        auto src = rig.Make(16, 16, K::Texture, 0xFF808080);
        rig.device->calls.clear();
        const Rect s{0, 0, 16, 16};
        if (c.family == 0) src->Blt(rig.Screen(), 2, 2, s, c.mode, c.param);
        if (c.family == 1) src->AlphaBlt(rig.Screen(), 2, 2, s, c.mode, c.param);
        if (c.family == 2) src->RuleBlt(rig.Screen(), 2, 2, s, c.mode, c.param);
        // Compares the whole list, so a pass too many fails just as a missing one does.
        EXPECT_EQ(rig.device->Draws(), c.draws);
    }
}

TEST(D3DSurfaceTest, ProgramsGetTheirConstantAndGoOffAfterTheDraw) {
    CardRig rig;
    auto src = rig.Make(4, 4, K::Texture, 0xFF808080);
    rig.device->calls.clear();
    src->Blt(rig.Screen(), 0, 0, Rect{0, 0, 4, 4}, D::GreyTint, 0x00FF8000);
    const std::vector<std::string>& calls = rig.device->calls;
    // Looks for the exact text, which passes over "SetPixelProgram none", the call that turns a
    // program off.
    const auto set = std::find(calls.begin(), calls.end(), "SetPixelProgram");
    ASSERT_NE(set, calls.end());
    // The colour parameter 00FF8000 is split into red 255, green 128 and blue 0, with alpha set to
    // 255. It has to follow the program at once, before the draw that reads it.
    EXPECT_EQ(*(set + 1), "Constant 1 255,128,0,255");
    // Were the program left on, the next plain draw would run through it as well.
    EXPECT_EQ(calls.back(), "SetPixelProgram none");
    // Without the lighten program the alpha family's lighten draws nothing.
    platform::soft3d::SoftDeviceOptions none;
    none.caps.pixelProgramVersion = 0;
    CardRig old(none);
    auto picture = old.Make(4, 4, K::Texture, 0xFF808080);
    old.device->calls.clear();
    picture->AlphaBlt(old.Screen(), 0, 0, Rect{0, 0, 4, 4}, D::Lighten, 0x80);
    EXPECT_TRUE(old.device->Draws().empty());
}

TEST(D3DSurfaceTest, BlurAddsTheFourNeighboursToHalfTheCentre) {
    CardRig rig;
    // With filtering on, the white texel would bleed into its neighbours by itself, and the
    // weights checked below would no longer be exact.
    rig.draw->SetFilter(false);
    // One white texel in black: the five passes spread it.
    std::vector<Pixel32> pixels(8 * 8, 0xFF000000);
    pixels[3 * 8 + 3] = 0xFFFFFFFF;
    auto src = rig.Make(8, 8, K::Texture, 0, pixels);
    // Blue appears nowhere in the source, so any blue left in the result would mean that the first
    // pass blended with the screen when it should replace it.
    rig.Screen().Clear(0xFF0000FF);
    src->Blt(rig.Screen(), 0, 0, Rect{0, 0, 8, 8}, D::Blur, 0);
    EXPECT_EQ(rig.device->Draws().size(), 5u);
    // The centre counts for a half, 80 hex, and each direct neighbour for an eighth, 20 hex.
    // Together 80 + 4 x 20 = 100 hex, so an evenly coloured area keeps its brightness. The
    // diagonal texel at (2, 2) is reached by none of the five passes and stays black.
    EXPECT_EQ(rig.Screen().GetPixel(3, 3), 0xFF808080u);
    for (auto [x, y] : {std::pair{2, 3}, {4, 3}, {3, 2}, {3, 4}}) EXPECT_EQ(rig.Screen().GetPixel(x, y), 0xFF202020u);
    EXPECT_EQ(rig.Screen().GetPixel(2, 2), 0xFF000000u);
}

TEST(D3DSurfaceTest, CardFillsAndLinesIgnoreTheClipRectangle) {
    CardRig rig;
    CD3DSurface& screen = rig.Screen();
    screen.Clear(0);
    // The clip rectangle starts at (10, 10), so the fills below lie wholly outside it and still
    // have to appear.
    screen.SetClip(10, 10, 20, 20);
    screen.FillRect(0, 0, 4, 4, 0xFFFF0000, D::Copy, 0);
    EXPECT_EQ(screen.GetPixel(1, 1), 0xFFFF0000u);
    // Blend with an opaque colour stays opaque whatever the parameter.
    screen.FillRect(4, 0, 8, 4, 0xFF00FF00, D::Blend, 0x10);
    EXPECT_EQ(screen.GetPixel(5, 1), 0xFF00FF00u);
    // A colour with zero alpha takes its strength from the parameter: green FF at 80 hex over
    // black gives 80. Compare the fill above, where the opaque colour wins over the parameter 10.
    screen.FillRect(8, 0, 12, 4, 0x0000FF00, D::Blend, 0x80);
    EXPECT_EQ(screen.GetPixel(9, 1), 0xFF008000u);
    rig.device->calls.clear();
    // Both ends belong to the line: from 0 to 10 makes eleven pixels, and column 11 stays black.
    // The second draw adds the end pixel that the line itself does not cover.
    screen.HLine(0, 10, 30, 0xFFFFFFFF, D::Copy, 0);
    EXPECT_EQ(rig.device->Draws().size(), 2u);  // the line, then its end point
    for (int32_t x = 0; x <= 10; ++x) EXPECT_EQ(screen.GetPixel(x, 30), 0xFFFFFFFFu) << x;
    // The screen was cleared to 0, yet the pixel reads back with alpha FF.
    EXPECT_EQ(screen.GetPixel(11, 30), 0xFF000000u);
    rig.device->calls.clear();
    screen.VLine2(40, 0, 5, 0xFF000000, 0xFF0000FF, D::Add, 0xFF);
    EXPECT_EQ(rig.device->lastVertex.diffuse, 0xFF0000FFu);  // the end point takes colour1
    rig.device->calls.clear();
    // Three draws agree with the three passes of Sub. An end point would have to go through the
    // same passes and would add to the count.
    screen.Line(0, 40, 5, 40, 0xFFFFFFFF, D::Sub, 0x80);
    EXPECT_EQ(rig.device->Draws().size(), 3u);  // Sub draws its lines without end points
}

TEST(D3DSurfaceTest, NestedLocksReachTheCardOnceAtTheLastUnlock) {
    CardRig rig;
    auto target = rig.Make(8, 8, K::RenderTexture, 0xFF000000);
    rig.device->calls.clear();
    ASSERT_TRUE(target->Lock());
    ASSERT_TRUE(target->Lock());
    // Written between the two unlocks' worth of nesting, so the change must survive the inner
    // Unlock and reach the card with the outer one.
    target->GetPixels()[0] = 0xFF00FF00;
    target->Unlock();
    EXPECT_FALSE(Has(rig.device->calls, "UpdateSurface"));
    target->Unlock();
    // The pixels are fetched by the first Lock alone. A second fetch by the nested Lock could
    // overwrite changes made since the first.
    EXPECT_EQ(std::count(rig.device->calls.begin(), rig.device->calls.end(), "GetRenderTargetData"), 1);
    EXPECT_EQ(std::count(rig.device->calls.begin(), rig.device->calls.end(), "UpdateSurface"), 1);
    EXPECT_EQ(target->GetPixel(0, 0), 0xFF00FF00u);
    // The pointer is gone after the last Unlock, so callers must not keep it beyond that.
    EXPECT_EQ(target->GetPixels(), nullptr);
}

// The card and the software loops onto each back-end's screen: the same
// where the modes agree, filtering where they do not.
TEST(D3DSurfaceTest, CardAndSoftwareAgreeOnOneToOneCopiesOfOpaquePixels) {
    // Both screens are 64 x 48 and start black, so they can be compared pixel by pixel after each
    // step.
    CardRig rig(platform::soft3d::SoftDeviceOptions{}, 64, 48);
    const std::vector<Pixel32> opaque = Noise(20 * 12, 1, true);
    const std::vector<Pixel32> soft = Noise(20 * 12, 2, false);
    auto cardOpaque = rig.Make(20, 12, K::Texture, 0, opaque);
    auto cardSoft = rig.Make(20, 12, K::Texture, 0, soft);
    auto memOpaque = surface_test::FromRows(20, 12, opaque);
    auto memSoft = surface_test::FromRows(20, 12, soft);
    auto memScreen = surface_test::Make(64, 48, 0xFF000000);
    rig.Screen().Clear(0xFF000000);
    struct Step {
        const char* name;
        void (*draw)(CSurface& src, CSurface& dst);
        bool opaqueSource;
    };
    // The steps draw on top of one another on the same two screens. The last starts at (55, 40)
    // with 20 x 12 pixels and runs over both edges, leaving 9 columns and 8 rows visible.
    const Step steps[] = {
        {"blit", [](CSurface& s, CSurface& d) { s.Blt(d, 3, 5, Rect{0, 0, 20, 12}, D::Copy, 0); }, true},
        {"mirrored blit", [](CSurface& s, CSurface& d) { s.Blt(d, 30, 5, Rect{2, 1, 18, 11}, D::Copy | D::MirrorX, 0); },
         true},
        {"alpha blit of opaque pixels", [](CSurface& s, CSurface& d) { s.AlphaBlt(d, 40, 30, Rect{0, 0, 20, 12}, D::Copy, 0); },
         true},
        {"clipped at the edge", [](CSurface& s, CSurface& d) { s.Blt(d, 55, 40, Rect{0, 0, 20, 12}, D::Copy, 0); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.draw(*cardOpaque, rig.Screen());
        step.draw(*memOpaque, *memScreen);
        const std::vector<Pixel32> card = CardRig::Read(rig.Screen(), Rect{0, 0, 64, 48});
        std::vector<Pixel32> mem = surface_test::Pixels(*memScreen);
        // The card's screen reads back opaque, while the memory screen may hold other alpha bytes.
        // Setting them to FF leaves the colours to decide.
        for (Pixel32& p : mem) p |= 0xFF000000u;
        // Stops at the first difference, since the later steps draw over this result and would
        // fail for the same reason.
        ASSERT_EQ(card, mem);
    }
    // Translucent pixels blend with the card's own rounding: close, not the
    // same bits.
    cardSoft->AlphaBlt(rig.Screen(), 1, 1, Rect{0, 0, 20, 12}, D::Copy, 0);
    memSoft->AlphaBlt(*memScreen, 1, 1, Rect{0, 0, 20, 12}, D::Copy, 0);
    const std::vector<Pixel32> card = CardRig::Read(rig.Screen(), Rect{0, 0, 64, 48});
    const std::vector<Pixel32> mem = surface_test::Pixels(*memScreen);
    // Allows each colour channel to be off by two. The shifts 0, 8 and 16 leave alpha out of the
    // comparison.
    for (size_t i = 0; i < card.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            ASSERT_LE(std::abs(int((card[i] >> shift) & 0xFF) - int((mem[i] >> shift) & 0xFF)), 2) << i;
}

TEST(D3DSurfaceTest, ScaledBlitsDifferOnlyByFiltering) {
    CardRig rig(platform::soft3d::SoftDeviceOptions{}, 64, 48);
    const std::vector<Pixel32> pixels = Noise(8 * 6, 5, true);
    auto card = rig.Make(8, 6, K::Texture, 0, pixels);
    auto mem = surface_test::FromRows(8, 6, pixels);
    auto memScreen = surface_test::Make(64, 48, 0xFF000000);
    rig.Screen().Clear(0xFF000000);
    // Four times the size both ways: with nearest sampling each source texel becomes a block of 4
    // x 4 pixels.
    const Rect dst{0, 0, 32, 24}, src{0, 0, 8, 6};
    mem->BltStretch(*memScreen, dst, src, D::Copy, 0);
    std::vector<Pixel32> want = surface_test::Pixels(*memScreen);
    for (Pixel32& p : want) p |= 0xFF000000u;
    // Sampling the nearest texel, the card draws what the software draws.
    rig.draw->SetFilter(false);
    card->BltStretch(rig.Screen(), dst, src, D::Copy, 0);
    EXPECT_EQ(CardRig::Read(rig.Screen(), Rect{0, 0, 64, 48}), want);
    // Filtered, it blends neighbouring texels.
    rig.draw->SetFilter(true);
    card->BltStretch(rig.Screen(), dst, src, D::Copy, 0);
    // The screen still held the wanted picture before this draw, so a filtered blit that drew
    // nothing would fail here too.
    EXPECT_NE(CardRig::Read(rig.Screen(), Rect{0, 0, 64, 48}), want);
}

// The frame recorder draws a frame again in bands of rows, each blit's clip
// rectangle narrowed to the band's rows: on the card such a blit must draw
// on the rows it keeps the very pixels it draws there unnarrowed, scaled or
// not, mirrored, filtered or not, and nothing on the rows it leaves.
TEST(D3DSurfaceTest, AlphaBlitsNarrowedToRowsDrawTheirRowsUnchanged) {
    constexpr int32_t kW = 64, kH = 48;
    CardRig rig(platform::soft3d::SoftDeviceOptions{}, kW, kH);
    // Random alpha as well as random colour, so a slight shift in where the texture is sampled
    // changes the result in either.
    auto picture = rig.Make(20, 15, K::Texture, 0, Noise(20 * 15, 7, false));
    const std::vector<Pixel32> background = Noise(kW * kH, 8, true);
    struct Blit {
        const char* name;
        void (*draw)(CSurface& src, CSurface& dst);
    };
    const Blit blits[] = {
        {"alpha blit", [](CSurface& s, CSurface& d) { s.AlphaBlt(d, 5, 7, Rect{0, 0, 20, 15}, D::Blend, 200); }},
        {"mirrored", [](CSurface& s, CSurface& d) { s.AlphaBlt(d, 30, 3, Rect{2, 1, 18, 14}, D::Copy | D::MirrorX | D::MirrorY, 0); }},
        {"stretched unevenly",
         [](CSurface& s, CSurface& d) { s.AlphaBltStretch(d, Rect{3, 2, 60, 45}, Rect{1, 2, 14, 13}, D::Blend, 256); }},
        {"shrunk and mirrored",
         [](CSurface& s, CSurface& d) { s.AlphaBltStretch(d, Rect{7, 9, 20, 19}, Rect{0, 0, 20, 15}, D::TintAdd | D::MirrorX, 90); }},
        {"stretched off the screen",
         [](CSurface& s, CSurface& d) { s.AlphaBltStretch(d, Rect{-9, 30, 70, 61}, Rect{0, 0, 20, 15}, D::Add, 150); }},
    };
    // First row and the row after the last. The bands take in a single row, the very top, the
    // bottom edge and stretches that start or end inside a picture. Some overlap, which is
    // harmless because the background is laid down again for each.
    const int32_t bands[][2] = {{0, 1}, {5, 9}, {8, 23}, {17, 18}, {31, 48}, {44, 46}};
    for (const bool linear : {false, true}) {
        rig.draw->SetFilter(linear);
        for (const Blit& blit : blits) {
            SCOPED_TRACE(std::string(blit.name) + (linear ? ", filtered" : ""));
            const Rect whole{0, 0, kW, kH};
            CD3DSurface& screen = rig.Screen();
            // Takes off any clip rectangle, so that the picture read into full is the blit
            // unnarrowed.
            screen.SetClipRect(nullptr);
            ASSERT_TRUE(screen.WritePixelsFromVector(background, &whole));
            blit.draw(*picture, screen);
            const std::vector<Pixel32> full = CardRig::Read(screen, whole);
            // If the blit drew nothing, full and background would be equal and each band below
            // would pass without proving anything.
            ASSERT_NE(full, background) << "the blit drew nothing";
            for (const auto& band : bands) {
                SCOPED_TRACE(band[0]);
                screen.SetClipRect(nullptr);
                // These blits mix with what lies beneath them, so each band has to start from the
                // same background that full was drawn on.
                ASSERT_TRUE(screen.WritePixelsFromVector(background, &whole));
                // Full width, so the band cuts rows and leaves the columns alone.
                const Rect rows{0, band[0], kW, band[1]};
                screen.SetClipRect(&rows);
                blit.draw(*picture, screen);
                screen.SetClipRect(nullptr);
                const std::vector<Pixel32> narrowed = CardRig::Read(screen, whole);
                for (int32_t y = 0; y < kH; ++y) {
                    const bool kept = y >= band[0] && y < band[1];
                    for (int32_t x = 0; x < kW; ++x) {
                        const size_t i = static_cast<size_t>(y) * kW + x;
                        // No tolerance here, unlike the comparison with the software loops. If
                        // texture positions were worked out afresh from the narrowed rectangle,
                        // rounding could move a sample slightly, and the seam between two bands
                        // would show.
                        ASSERT_EQ(narrowed[i], kept ? full[i] : (background[i])) << x << "," << y;
                    }
                }
            }
        }
    }
}

}  // namespace
