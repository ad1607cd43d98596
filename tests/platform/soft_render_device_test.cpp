/*
 * Checks the software render device pixel by pixel against values worked out by hand or by its own
 * scalar code. Most tests go through a Rig: it makes a render texture the target, Quad and the
 * state helpers draw into it, and Read copies it to a system surface to look at. Others use the
 * device directly for stretching, device loss and use from two threads. The row blenders are
 * tested without a device; their instruction set is a setting shared by the whole process, so
 * those tests ask for the widest level again at the end.
 */
#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "platform/soft3d/soft_isa.h"
#include "platform/soft3d/soft_pixel_ops.h"
#include "platform/soft3d/soft_render_device.h"

namespace {

using namespace platform;
using platform::soft3d::SoftDeviceOptions;
using platform::soft3d::SoftRenderDevice;

// A device with a render texture of w x h as target and a managed texture
// to draw from.
struct Rig {
    SoftRenderDevice device{nullptr, 64, 64};
    GpuHandle target = 0, targetSurface = 0, texture = 0;
    int32_t width, height;

    // Setting the target also resets the viewport to the whole of it, so the clear fills every
    // pixel with the given value.
    Rig(int32_t w, int32_t h, uint32_t fill = 0) : width(w), height(h) {
        target = device.CreateTexture(w, h, true, GpuPool::Default);
        targetSurface = device.GetTextureSurface(target);
        device.SetRenderTarget(targetSurface);
        device.Clear(fill);
    }
    // Makes a managed texture, fills it and binds it. The texels are written as one run, so rows
    // are taken to lie end to end with no padding. A failed ASSERT leaves this method but not the
    // test that called it.
    void Texture(int32_t w, int32_t h, const std::vector<uint32_t>& texels) {
        texture = device.CreateTexture(w, h, false, GpuPool::Managed);
        GpuLocked locked;
        ASSERT_TRUE(device.Lock(texture, locked));
        for (int32_t i = 0; i < w * h; ++i) locked.bits[i] = texels[static_cast<size_t>(i)];
        device.Unlock(texture);
        device.SetTexture(texture);
    }
    // Copies the target to a system surface and reads that, since the target itself lives in the
    // default pool. The surface is released again, so a test may call this as often as it likes.
    // The checks are EXPECT because ASSERT needs a function returning void.
    std::vector<uint32_t> Read() {
        const GpuHandle sys = device.CreateSystemSurface(width, height, GpuFormat::A8R8G8B8);
        EXPECT_TRUE(device.GetRenderTargetData(targetSurface, sys));
        GpuLocked locked;
        EXPECT_TRUE(device.Lock(sys, locked));
        std::vector<uint32_t> out(locked.bits, locked.bits + width * height);
        device.Unlock(sys);
        device.Release(sys);
        return out;
    }
    // Sets the blending and the alpha half of the texture stage. The colour half keeps the
    // device's defaults, which multiply texture by diffuse, as the blend table below shows.
    void States(bool blend, GpuBlend sf, GpuBlend df, GpuArg a1, GpuOp op) {
        device.SetState(GpuState::AlphaBlendEnable, blend);
        device.SetState(GpuState::SrcBlend, static_cast<uint32_t>(sf));
        device.SetState(GpuState::DestBlend, static_cast<uint32_t>(df));
        device.SetState(GpuState::AlphaArg1, static_cast<uint32_t>(a1));
        device.SetState(GpuState::AlphaOp, static_cast<uint32_t>(op));
    }
    // Sets both filters, so a test needn't care whether its quad enlarges or shrinks the texture.
    void Filter(GpuFilter f) {
        device.SetState(GpuState::MagFilter, static_cast<uint32_t>(f));
        device.SetState(GpuState::MinFilter, static_cast<uint32_t>(f));
    }
    // The rectangle (l, t, r, b) with the half-pixel offset, texture
    // coordinates u0..u1, v0..v1.
    void Quad(float l, float t, float r, float b, float u0, float v0, float u1, float v1, uint32_t diffuse = 0xFFFFFFFF,
              uint32_t specular = 0xFF000000) {
        GpuVertex v[4];
        // The corners run top left, top right, bottom left, bottom right, the order in which a
        // strip of four makes two triangles.
        const float xs[4] = {l, r, l, r}, ys[4] = {t, t, b, b}, us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
        for (int i = 0; i < 4; ++i) {
            // Pixel centres lie on whole coordinates, as in Direct3D 9. A quad from 4 to 9 becomes
            // 3.5 to 8.5 and so covers the centres 4 to 8: five pixels, with no centre on an edge.
            v[i].x = xs[i] - 0.5f;
            v[i].y = ys[i] - 0.5f;
            v[i].u = us[i];
            v[i].v = vs[i];
            v[i].diffuse = diffuse;
            v[i].specular = specular;
        }
        device.Draw(GpuPrimitive::TriangleStrip, v, 4);
    }
};

// The same seed gives the same values on every platform, as the standard fixes mt19937's sequence.
// All 32 bits are random, alpha included.
std::vector<uint32_t> Pattern(int32_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> out(static_cast<size_t>(n));
    for (uint32_t& p : out) p = rng();
    return out;
}

TEST(SoftRenderDevice, OneToOneQuadCopiesTexelsExactlyWithEitherFilterAndTouchesNothingElse) {
    for (GpuFilter filter : {GpuFilter::Point, GpuFilter::Linear}) {
        Rig rig(16, 16, 0x11223344);
        const std::vector<uint32_t> texels = Pattern(8 * 8, 7);
        rig.Texture(8, 8, texels);
        rig.Filter(filter);
        // Source (2, 1)-(7, 6) to destination (4, 3).
        rig.Quad(4, 3, 9, 8, 2 / 8.0f, 1 / 8.0f, 7 / 8.0f, 6 / 8.0f);
        const std::vector<uint32_t> out = rig.Read();
        for (int32_t y = 0; y < 16; ++y) {
            for (int32_t x = 0; x < 16; ++x) {
                const bool inside = x >= 4 && x < 9 && y >= 3 && y < 8;
                // The quad's first pixel (4, 3) has to show texel (2, 1), at index 1 × 8 + 2 = 10.
                // Outside the quad the fill colour must remain, so a stray write shows.
                const uint32_t want = inside ? texels[static_cast<size_t>((y - 3 + 1) * 8 + (x - 4 + 2))] : 0x11223344;
                ASSERT_EQ(out[static_cast<size_t>(y * 16 + x)], want) << "filter " << int(filter) << " at " << x << "," << y;
            }
        }
    }
}

TEST(SoftRenderDevice, SharedEdgesAndCornersAreDrawnOnce) {
    // Adding 1 per draw shows how often a pixel was drawn.
    Rig rig(12, 12, 0);
    // With both factors One and alpha taken from diffuse, a draw adds the vertex colour to what is
    // there, in all four channels.
    rig.States(true, GpuBlend::One, GpuBlend::One, GpuArg::Diffuse, GpuOp::SelectArg1);
    rig.device.SetTexture(0);
    // Four quads meet at (6, 6) and together cover the 12 × 12 target, so a pixel left at 0 is a
    // gap and one at 2 an overlap.
    rig.Quad(0, 0, 6, 6, 0, 0, 0, 0, 0x01010101);
    rig.Quad(6, 0, 12, 6, 0, 0, 0, 0, 0x01010101);
    rig.Quad(0, 6, 6, 12, 0, 0, 0, 0, 0x01010101);
    rig.Quad(6, 6, 12, 12, 0, 0, 0, 0, 0x01010101);
    // A triangle fan around an odd centre point.
    GpuVertex fan[3];
    // These corners off the pixel grid make the one triangle that is drawn whole and in halves
    // further down.
    fan[0].x = 3.3f, fan[0].y = 3.7f;
    fan[1].x = 9.1f, fan[1].y = 4.2f;
    fan[2].x = 5.6f, fan[2].y = 10.4f;
    for (GpuVertex& v : fan) v.diffuse = 0x01010101;
    const std::vector<uint32_t> before = rig.Read();
    for (uint32_t p : before) ASSERT_EQ(p, 0x01010101u);
    // The same triangle split in two along a median covers what it covers whole.
    Rig whole(12, 12, 0), halves(12, 12, 0);
    for (Rig* r : {&whole, &halves}) {
        r->States(true, GpuBlend::One, GpuBlend::One, GpuArg::Diffuse, GpuOp::SelectArg1);
    }
    whole.device.Draw(GpuPrimitive::TriangleStrip, fan, 3);
    // The midpoint starts as a copy of a corner so that it has the same diffuse; only its position
    // changes, to (7.35, 7.3).
    GpuVertex mid = fan[1];
    mid.x = (fan[1].x + fan[2].x) / 2;
    mid.y = (fan[1].y + fan[2].y) / 2;
    // Both halves share the edge from the first corner to the midpoint and go round the same way
    // as the whole. A pixel on that edge drawn by both would read 2, and one drawn by neither 0,
    // where the whole triangle has 1.
    GpuVertex a[3] = {fan[0], fan[1], mid}, b[3] = {fan[0], mid, fan[2]};
    halves.device.Draw(GpuPrimitive::TriangleStrip, a, 3);
    halves.device.Draw(GpuPrimitive::TriangleStrip, b, 3);
    EXPECT_EQ(whole.Read(), halves.Read());
}

TEST(SoftRenderDevice, BilinearAndPointSamplingBetweenTexels) {
    // Two texels stretched over four pixels: centres a quarter texel off
    // mix them 3:1, and the outer halves wrap round to the other texel.
    const std::vector<uint32_t> texels = {0xFF000000, 0xFFFFFFFF};
    struct Case {
        GpuFilter filter;
        uint32_t want[4];
    } cases[] = {
        {GpuFilter::Point, {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}},
        {GpuFilter::Linear, {0xFF404040, 0xFF404040, 0xFFBFBFBF, 0xFFBFBFBF}},
    };
    for (const Case& c : cases) {
        Rig rig(4, 1);
        rig.Texture(2, 1, texels);
        rig.Filter(c.filter);
        // Pixel 0 has its centre at u = 0.125, a quarter of a texel in and so a quarter left of
        // texel 0's centre. Linear filtering gives 3/4 black and 1/4 of the white texel wrapped
        // round from the other end: 255 / 4 is about 64, 0x40. Pixels 2 and 3 mirror this with 3/4
        // white, 0xBF.
        rig.Quad(0, 0, 4, 1, 0, 0, 1, 1);
        const std::vector<uint32_t> out = rig.Read();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(out[static_cast<size_t>(i)], c.want[i]) << int(c.filter) << " " << i;
    }
}

TEST(SoftRenderDevice, PerspectiveCorrectTexturing) {
    // u runs 0..1 over four texels; the right edge is four times as far.
    // Halfway across the screen the correct u is 0.2 (texel 0), not 0.5.
    Rig rig(41, 1);
    rig.Texture(4, 1, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
    rig.Filter(GpuFilter::Point);
    GpuVertex v[4];
    const float xs[4] = {-0.5f, 40.5f, -0.5f, 40.5f}, ys[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].u = (i & 1) ? 1.0f : 0.0f;
        // Texture coordinates are interpolated as u × rhw and divided by the interpolated rhw. At
        // the middle that is (0.5 × 0.25) / (0.5 × 1 + 0.5 × 0.25) = 0.125 / 0.625 = 0.2, and 0.2
        // × 4 = 0.8 falls in texel 0. Without the division, u = 0.5 would pick texel 2.
        v[i].rhw = (i & 1) ? 0.25f : 1.0f;
    }
    rig.device.Draw(GpuPrimitive::TriangleStrip, v, 4);
    const std::vector<uint32_t> out = rig.Read();
    EXPECT_EQ(out[20], 0xFF000001u);
    // The last centre is at 40.5 / 41 of the width, where u comes to about 0.95, still inside the
    // last texel.
    EXPECT_EQ(out[40], 0xFF000004u);
}

TEST(SoftRenderDevice, StageAlphaBlendFactorsAndSpecular) {
    const uint32_t texel = 0x80FF4020, dst = 0xFF204060;
    // One draw on one pixel per case. For "over", red is (255 × 128 + 32 × 127) / 255 = 144, or
    // 0x90, and alpha is blended by the same factors to 0xBF. Sums stop at 255: in "specular",
    // blue 0x20 + 0xF0 gives 0xFF, while alpha keeps the texel's 0x80. In "multiply", green is
    // 0x40 × 0x40 / 255 = 0x10.
    struct Case {
        const char* name;
        bool blend;
        GpuBlend sf, df;
        GpuArg arg1;
        GpuOp op;
        bool textured;
        uint32_t diffuse, specular;
        bool specularOn;
        uint32_t want;
    } cases[] = {
        {"copy", false, GpuBlend::One, GpuBlend::Zero, GpuArg::Texture, GpuOp::SelectArg1, true, 0xFFFFFFFF, 0, false,
         0x80FF4020},
        {"diffuse alpha", false, GpuBlend::One, GpuBlend::Zero, GpuArg::Diffuse, GpuOp::SelectArg1, true, 0x40FFFFFF, 0,
         false, 0x40FF4020},
        {"modulate alpha and colour", false, GpuBlend::One, GpuBlend::Zero, GpuArg::Texture, GpuOp::Modulate, true,
         0x80808080, 0, false, 0x40802010},
        {"add alpha", false, GpuBlend::One, GpuBlend::Zero, GpuArg::Texture, GpuOp::Add, true, 0x90FFFFFF, 0, false,
         0xFFFF4020},
        {"specular", false, GpuBlend::One, GpuBlend::Zero, GpuArg::Texture, GpuOp::SelectArg1, true, 0xFFFFFFFF,
         0x00010FF0, true, 0x80FF4FFF},
        {"specular off", false, GpuBlend::One, GpuBlend::Zero, GpuArg::Texture, GpuOp::SelectArg1, true, 0xFFFFFFFF,
         0x00010FF0, false, 0x80FF4020},
        {"unbound stage gives diffuse", false, GpuBlend::One, GpuBlend::Zero, GpuArg::Texture, GpuOp::Modulate, false,
         0x12345678, 0, false, 0x12345678},
        {"over", true, GpuBlend::SrcAlpha, GpuBlend::InvSrcAlpha, GpuArg::Texture, GpuOp::SelectArg1, true, 0xFFFFFFFF,
         0, false, 0xBF904040},
        {"add", true, GpuBlend::SrcAlpha, GpuBlend::One, GpuArg::Texture, GpuOp::SelectArg1, true, 0xFFFFFFFF, 0,
         false, 0xFFA06070},
        {"one one", true, GpuBlend::One, GpuBlend::One, GpuArg::Texture, GpuOp::SelectArg1, true, 0xFFFFFFFF, 0, false,
         0xFFFF8080},
        {"multiply", true, GpuBlend::Zero, GpuBlend::SrcColor, GpuArg::Texture, GpuOp::SelectArg1, true, 0xFFFFFFFF, 0,
         false, 0x8020100C},
        {"invert", true, GpuBlend::InvDestColor, GpuBlend::Zero, GpuArg::Texture, GpuOp::SelectArg1, false, 0xFFFFFFFF,
         0, false, 0x00DFBF9F},
        {"inverse alpha first", true, GpuBlend::InvSrcAlpha, GpuBlend::SrcAlpha, GpuArg::Texture, GpuOp::SelectArg1,
         true, 0xFFFFFFFF, 0, false, 0xC08F4040},
    };
    for (const Case& c : cases) {
        // The target starts as the destination colour, so the blending cases have something known
        // to blend with.
        Rig rig(1, 1, dst);
        // Without a texture the stage passes diffuse through whatever its argument and operation
        // say: "unbound stage" asks for Modulate on the texture and still gets 0x12345678.
        if (c.textured) rig.Texture(1, 1, {texel});
        rig.States(c.blend, c.sf, c.df, c.arg1, c.op);
        rig.device.SetState(GpuState::SpecularEnable, c.specularOn);
        rig.Quad(0, 0, 1, 1, 0, 0, 1, 1, c.diffuse, c.specular);
        EXPECT_EQ(rig.Read()[0], c.want) << c.name << std::hex << " got " << rig.Read()[0];
    }
}

TEST(SoftRenderDevice, KnownPixelProgramsWithTheirConstant) {
    const uint32_t texel = 0x80C86432;  // r 200, g 100, b 50
    // Alpha comes from the texel in all three cases. Lighten with 0.5 moves a channel halfway to
    // white: 200 goes to 228 (0xE4), 100 to 178 (0xB2) and 50 to 153 (0x99).
    struct Case {
        GpuProgram program;
        std::array<float, 4> constant;
        uint32_t want;
    } cases[] = {
        {GpuProgram::Grey, {0, 0, 0, 0}, 0x807C7C7C},           // 0.299 200 + 0.587 100 + 0.114 50 = 124
        {GpuProgram::GreyTint, {1.0f, 0.5f, 0, 1}, 0x807C3E00}, // 124 x (1, 128/255, 0)
        {GpuProgram::Lighten, {0.5f, 0.5f, 0.5f, 1}, 0x80E4B299},
    };
    for (const Case& c : cases) {
        Rig rig(1, 1);
        rig.Texture(1, 1, {texel});
        // The program replaces the stage: diffuse and specular play no part.
        rig.device.SetState(GpuState::SpecularEnable, 1);
        const GpuHandle program = rig.device.CreatePixelProgram(GpuProgramText(c.program));
        ASSERT_NE(program, 0u);
        rig.device.SetPixelProgram(program);
        rig.device.SetPixelProgramConstant(1, c.constant);
        // Diffuse is zero and specular white on purpose: if either still took part, the result
        // would turn black or white.
        rig.Quad(0, 0, 1, 1, 0, 0, 1, 1, 0x00000000, 0x00FFFFFF);
        EXPECT_EQ(rig.Read()[0], c.want) << int(c.program) << std::hex << " got " << rig.Read()[0];
    }
    SoftRenderDevice device(nullptr, 8, 8);
    // A program text the device doesn't know gives handle 0, not a program that draws something
    // else.
    EXPECT_EQ(device.CreatePixelProgram("ps.1.0\t\tmov r0, t0"), 0u);
    SoftDeviceOptions none;
    // With the pixel program version at 0 even a known text is refused, so a caller can test its
    // path for cards without programs.
    none.caps.pixelProgramVersion = 0;
    SoftRenderDevice old(nullptr, 8, 8, none);
    EXPECT_EQ(old.CreatePixelProgram(GpuProgramText(GpuProgram::Grey)), 0u);
}

TEST(SoftRenderDevice, LinesStopShortOfTheirEndAndPointsFillIt) {
    struct Case {
        float x0, y0, x1, y1;
        std::vector<int> lit;  // x + 12 y
    } cases[] = {
        {0, 0, 10, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {2, 1, 2, 4, {2 + 12, 2 + 24, 2 + 36}},
        {0, 0, 3, 3, {0, 13, 26}},
        {5, 2, 1, 2, {5 + 24, 4 + 24, 3 + 24, 2 + 24}},
    };
    for (const Case& c : cases) {
        Rig rig(12, 6);
        rig.device.SetTexture(0);
        // Position aside, the vertices keep their defaults; the expected white is the default
        // diffuse.
        GpuVertex v[2];
        v[0].x = c.x0, v[0].y = c.y0, v[1].x = c.x1, v[1].y = c.y1;
        // The end pixel is left out whichever way the line runs: from x = 5 to x = 1 it lights 5,
        // 4, 3 and 2. Lines joined end to end thus don't draw the joint twice.
        rig.device.Draw(GpuPrimitive::LineList, v, 2);
        std::vector<uint32_t> want(12 * 6, 0);
        for (int i : c.lit) want[static_cast<size_t>(i)] = 0xFFFFFFFF;
        EXPECT_EQ(rig.Read(), want) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
        // A point at the line's end lights just the pixel the line left out. The target isn't
        // cleared in between, so the expected picture grows by that one pixel.
        rig.device.Draw(GpuPrimitive::PointList, &v[1], 1);
        want[static_cast<size_t>(static_cast<int>(c.x1) + 12 * static_cast<int>(c.y1))] = 0xFFFFFFFF;
        EXPECT_EQ(rig.Read(), want);
    }
    // A line's colour runs from its first vertex's to its last's.
    Rig rig(5, 1);
    rig.device.SetTexture(0);
    GpuVertex v[2];
    v[0].diffuse = 0xFF000000;
    v[1].x = 4;
    v[1].diffuse = 0xFF0000FF;
    rig.device.Draw(GpuPrimitive::LineList, v, 2);
    const std::vector<uint32_t> out = rig.Read();
    EXPECT_EQ(out[0], 0xFF000000u);
    // Pixel 2 is halfway along the four steps from 0 to 4: 255 × 2 / 4 = 127.5, rounded up to
    // 0x80.
    EXPECT_EQ(out[2], 0xFF000080u);
}

TEST(SoftRenderDevice, ViewportLimitsDrawsAndClears) {
    Rig rig(8, 8, 0);
    rig.device.SetViewport(GpuViewport{2, 2, 3, 3, 0, 1});
    // The clear goes to the viewport alone; had it reached the whole target, pixel 0 would no
    // longer be 0 below.
    rig.device.Clear(0xFF0000FF);
    rig.device.SetTexture(0);
    // The quad spans the whole 8 × 8 target, but just the viewport's 3 × 3 = 9 pixels may turn
    // red.
    rig.Quad(0, 0, 8, 8, 0, 0, 0, 0, 0xFFFF0000);
    const std::vector<uint32_t> out = rig.Read();
    int lit = 0;
    for (uint32_t p : out) lit += p == 0xFFFF0000 ? 1 : 0;
    EXPECT_EQ(lit, 9);
    EXPECT_EQ(out[0], 0u);
    // 6 + 3 = 9 goes past the 8 pixels of the target; such a viewport is refused, not cut to fit.
    EXPECT_FALSE(rig.device.SetViewport(GpuViewport{6, 6, 3, 3, 0, 1}));
    // A new render target takes the whole target as viewport.
    rig.device.SetRenderTarget(rig.targetSurface);
    EXPECT_EQ(rig.device.GetViewport().width, 8);
}

TEST(SoftRenderDevice, StretchRectScalesMirrorsAndRefusesRectanglesOutside) {
    SoftRenderDevice device(nullptr, 8, 8);
    const GpuHandle src = device.CreateRenderTarget(4, 1, GpuFormat::X8R8G8B8);
    const GpuHandle dst = device.CreateRenderTarget(8, 1, GpuFormat::X8R8G8B8);
    GpuLocked locked;
    ASSERT_TRUE(device.Lock(src, locked));
    // The top byte is left at 0. The surfaces have no alpha, and the expected results read it as
    // 0xFF.
    const uint32_t row[4] = {0x000000, 0x404040, 0x808080, 0xC0C0C0};
    for (int i = 0; i < 4; ++i) locked.bits[i] = row[i];
    device.Unlock(src);
    auto read = [&] {
        GpuLocked l;
        EXPECT_TRUE(device.Lock(dst, l));
        std::vector<uint32_t> out(l.bits, l.bits + 8);
        device.Unlock(dst);
        return out;
    };
    // A rectangle with its left greater than its right asks for a mirrored copy.
    const Rect all{0, 0, 4, 1}, mirrored{4, 0, 0, 1}, wide{0, 0, 8, 1};
    ASSERT_TRUE(device.StretchRect(src, &all, dst, &wide, GpuFilter::Point));
    EXPECT_EQ(read(), (std::vector<uint32_t>{0xFF000000, 0xFF000000, 0xFF404040, 0xFF404040, 0xFF808080, 0xFF808080,
                                             0xFFC0C0C0, 0xFFC0C0C0}));
    // Pixel 1 of 8 has its centre at source position 1.5 / 2 - 0.5 = 0.25, so it takes a quarter
    // of 0x40: 0x10. Pixels 0 and 7 fall outside the outer centres and keep the edge colour; the
    // copy doesn't wrap round as texture sampling does.
    ASSERT_TRUE(device.StretchRect(src, &all, dst, &wide, GpuFilter::Linear));
    EXPECT_EQ(read(), (std::vector<uint32_t>{0xFF000000, 0xFF101010, 0xFF303030, 0xFF505050, 0xFF707070, 0xFF909090,
                                             0xFFB0B0B0, 0xFFC0C0C0}));
    // Four pixels onto four: no scaling, so the first pixel shows the source's last and the fourth
    // its first.
    const Rect half{0, 0, 4, 1};
    ASSERT_TRUE(device.StretchRect(src, &mirrored, dst, &half, GpuFilter::Point));
    EXPECT_EQ(read()[0], 0xFFC0C0C0u);
    EXPECT_EQ(read()[3], 0xFF000000u);
    // One pixel wider than the target; the copy is refused, not clipped.
    const Rect outside{0, 0, 9, 1};
    EXPECT_FALSE(device.StretchRect(src, &all, dst, &outside, GpuFilter::Point));
}

TEST(SoftRenderDevice, LossNeedsEveryCardResourceReleasedBeforeReset) {
    SoftRenderDevice device(nullptr, 8, 8);
    const GpuHandle managed = device.CreateTexture(4, 4, false, GpuPool::Managed);
    const GpuHandle renderTexture = device.CreateTexture(4, 4, true, GpuPool::Default);
    const GpuHandle level = device.GetTextureSurface(renderTexture);
    EXPECT_EQ(device.TestCooperativeLevel(), GpuResult::Ok);
    device.LoseDevice();
    EXPECT_EQ(device.TestCooperativeLevel(), GpuResult::DeviceLost);
    EXPECT_EQ(device.Present(), GpuResult::DeviceLost);
    // As long as the device is lost, a reset can't succeed and reports the loss again.
    EXPECT_EQ(device.Reset(8, 8), GpuResult::DeviceLost);
    // The readback into this surface must fail while the device is lost. The surface isn't
    // released, yet the reset further down succeeds: system surfaces don't stand in its way.
    const GpuHandle sys = device.CreateSystemSurface(4, 4, GpuFormat::A8R8G8B8);
    EXPECT_FALSE(device.GetRenderTargetData(level, sys));
    device.RegainDevice();
    EXPECT_EQ(device.TestCooperativeLevel(), GpuResult::DeviceNotReset);
    // The render texture and its surface both live in the default pool and have to go before a
    // reset. Releasing the surface handle alone isn't enough, as the next attempt shows.
    EXPECT_EQ(device.Reset(8, 8), GpuResult::Failed);
    device.Release(level);
    EXPECT_EQ(device.Reset(8, 8), GpuResult::Failed);
    device.Release(renderTexture);
    EXPECT_EQ(device.Reset(16, 8), GpuResult::Ok);
    EXPECT_EQ(device.TestCooperativeLevel(), GpuResult::Ok);
    GpuSurfaceDesc desc;
    ASSERT_TRUE(device.GetDesc(device.GetBackBuffer(), desc));
    // The reset also resizes: the back buffer is now 16 wide instead of 8.
    EXPECT_EQ(desc.width, 16);
    GpuLocked locked;
    // The managed texture lasts through loss and reset under the same handle.
    EXPECT_TRUE(device.Lock(managed, locked));
    device.Unlock(managed);
}

TEST(SoftRenderDevice, EveryInstructionSetBlendsAsTheFormula) {
    // 67 is 4 × 16 + 3, so rows handled 4, 8 or 16 pixels at a time leave three over, and the code
    // for the remainder is tested as well.
    const std::vector<uint32_t> src = Pattern(67, 3), dst = Pattern(67, 4);
    std::vector<uint32_t> want = dst;
    // The scalar rows come first and set the result the wider ones are held to.
    soft3d::SetSoftIsa(soft3d::SoftIsa::Scalar);
    soft3d::BlendOverRow(want.data(), src.data(), 67);
    for (uint32_t i = 0; i < 67; ++i) {
        const uint32_t a = src[i] >> 24;
        // The two ends of the scale are exact: a clear source pixel leaves the target as it was,
        // alpha included, and an opaque one replaces it.
        if (a == 0) {
            EXPECT_EQ(want[i], dst[i]);
        }
        if (a == 255) {
            EXPECT_EQ(want[i], src[i]);
        }
    }
    std::vector<uint32_t> wantScaled = dst;
    soft3d::BlendOverScaledRow(wantScaled.data(), src.data(), 67, 0x90);
    for (uint32_t i = 0; i < 67; ++i) {
        // The scale applies to the source alpha before blending: 255 at 0x90 becomes 0x90 itself.
        // An alpha scaled down to 0 leaves the target pixel untouched.
        const uint32_t a = soft3d::Div255((src[i] >> 24) * 0x90);
        ASSERT_EQ(wantScaled[i], a ? soft3d::BlendOver((src[i] & 0xFFFFFF) | a << 24, dst[i]) : dst[i]) << i;
    }
    for (soft3d::SoftIsa isa : {soft3d::SoftIsa::Sse2, soft3d::SoftIsa::Avx2, soft3d::SoftIsa::Avx512}) {
        // The failure messages name the level SetSoftIsa returns, not the one asked for.
        const soft3d::SoftIsa used = soft3d::SetSoftIsa(isa);
        std::vector<uint32_t> got = dst, scaled = dst;
        soft3d::BlendOverRow(got.data(), src.data(), 67);
        soft3d::BlendOverScaledRow(scaled.data(), src.data(), 67, 0x90);
        EXPECT_EQ(got, want) << "level " << int(used);
        EXPECT_EQ(scaled, wantScaled) << "level " << int(used);
    }
    // The setting outlives the test, so the widest level is asked for again.
    soft3d::SetSoftIsa(soft3d::SoftIsa::Avx512);
}

// Random rows leave most alpha and channel pairs untried, and never hold a
// long run of clear or opaque texels, which the wide rows skip or copy
// whole. Here every alpha meets every pair of source and destination values
// on blue and green (the alpha climbs along the rows), and rows of runs of
// every length from 1 to 48 at every offset, clear, opaque and soft by turns.
TEST(SoftRenderDevice, EveryInstructionSetBlendsEveryAlphaAndRunAsTheScalarRows) {
    // 256 pictures of 256 × 256 pixels take 64 MiB for the sources and as much again for the
    // targets.
    std::vector<std::vector<uint32_t>> sources, targets;
    for (uint32_t first = 0; first < 256; ++first) {
        std::vector<uint32_t> s(256 * 256), d(256 * 256);
        for (uint32_t y = 0; y < 256; ++y)
            for (uint32_t x = 0; x < 256; ++x) {
                // Green is x in the source and y in the target, and blue the other way round, so
                // one picture holds all 65,536 pairs in both channels. Alpha is first + x modulo
                // 256, so over the 256 pictures a given pair meets each alpha once.
                s[y * 256 + x] = ((first + x) & 255) << 24 | ((x + y) & 255) << 16 | x << 8 | y;
                d[y * 256 + x] = ((x * 7 + y) & 255) << 24 | (x ^ y) << 16 | y << 8 | x;
            }
        sources.push_back(std::move(s));
        targets.push_back(std::move(d));
    }
    std::mt19937 rng(11);
    std::vector<uint32_t> runs(48 * 203), runTargets = Pattern(48 * 203, 12);
    for (uint32_t y = 0; y < 48; ++y)
        for (uint32_t x = 0; x < 203; ++x) {
            // Row y has runs of y + 1 pixels, shifted so that the first run is one pixel long. In
            // row 2, x = 0 is clear, 1 to 3 are opaque, 4 to 6 soft, and then it starts over.
            const uint32_t kind = (x + y) / (y + 1) % 3;
            // Soft alphas lie between 1 and 254, so they can't be taken for clear or opaque.
            const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : 1 + rng() % 254;
            runs[y * 203 + x] = a << 24 | (rng() & 0xFFFFFF);
        }
    sources.push_back(runs);
    targets.push_back(runTargets);
    // Each picture as rows of its width, plain and at two alpha scales.
    auto draw = [&](size_t picture, uint32_t scale) {
        // The picture of runs was added last and is the one 203 pixels wide; the rest are 256.
        const int32_t w = picture + 1 == sources.size() ? 203 : 256;
        std::vector<uint32_t> out = targets[picture];
        for (size_t row = 0; row < out.size(); row += static_cast<size_t>(w)) {
            // Scale 255 stands for no scaling and goes to the plain row function, so both
            // functions are covered by one loop.
            if (scale == 255)
                soft3d::BlendOverRow(out.data() + row, sources[picture].data() + row, w);
            else
                soft3d::BlendOverScaledRow(out.data() + row, sources[picture].data() + row, w, scale);
        }
        return out;
    };
    // Scale 1 pushes the scaled alpha down to 0 or next to it, where a difference in rounding
    // would show most.
    for (uint32_t scale : {255u, 0x90u, 1u}) {
        for (size_t picture = 0; picture < sources.size(); ++picture) {
            soft3d::SetSoftIsa(soft3d::SoftIsa::Scalar);
            const std::vector<uint32_t> want = draw(picture, scale);
            for (soft3d::SoftIsa isa : {soft3d::SoftIsa::Sse2, soft3d::SoftIsa::Avx2, soft3d::SoftIsa::Avx512}) {
                const soft3d::SoftIsa used = soft3d::SetSoftIsa(isa);
                // Stops at the first picture that differs, as the rest would flood the output with
                // whole pictures.
                ASSERT_EQ(draw(picture, scale), want) << "level " << int(used) << " picture " << picture << " scale " << scale;
            }
        }
    }
    soft3d::SetSoftIsa(soft3d::SoftIsa::Avx512);
}

TEST(SoftRenderDevice, TwoThreadsDrawAndCreateAtOnce) {
    SoftRenderDevice device(nullptr, 64, 64);
    // One thread creates, fills and releases textures while the other clears, draws and presents,
    // all on one device with no lock in the test. The device has to keep its handles in order by
    // itself.
    std::thread loader([&] {
        for (int i = 0; i < 200; ++i) {
            const GpuHandle t = device.CreateTexture(32, 32, false, GpuPool::Managed);
            GpuLocked locked;
            if (device.Lock(t, locked)) {
                locked.bits[0] = 1;
                device.Unlock(t);
            }
            device.Release(t);
        }
    });
    GpuVertex v[4];
    // With the half pixel taken off, the quad covers the whole 64 × 64 back buffer, which makes
    // the draws as long as they can be.
    const float xs[4] = {-0.5f, 63.5f, -0.5f, 63.5f}, ys[4] = {-0.5f, -0.5f, 63.5f, 63.5f};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
    }
    for (int i = 0; i < 200; ++i) {
        device.Clear(0);
        device.Draw(GpuPrimitive::TriangleStrip, v, 4);
        device.Present();
    }
    loader.join();
    // The loader released all it made, so nothing may be left. The device's own back buffer
    // doesn't count as a resource here.
    EXPECT_EQ(device.ResourceCount(), 0u);
}

}  // namespace
