// The card draws of CD3DSurface: vertices, the passes of each mode, the
// card fill and lines, and the state setters that touch only what differs.
#include <algorithm>
#include <cstdio>

#include "graphics/d3d_device.h"
#include "graphics/d3d_surface.h"
#include "graphics/draw_mode.h"
#include "graphics/rotation3d.h"
#include "graphics/scoped_lock.h"

using platform::GpuArg;
using platform::GpuBlend;
using platform::GpuHandle;
using platform::GpuOp;
using platform::GpuPrimitive;
using platform::GpuState;
using platform::GpuVertex;

namespace {

// Reads the state back from the device and writes it just when the value changes, so passes that
// share states cost no repeated SetState. The device must exist by now.
void SetIfDifferent(GpuState state, uint32_t value) {
    if (g_pD3DDevice->GetState(state) != value) g_pD3DDevice->SetState(state, value);
}

GpuOp ToOp(PassAlphaOp op, int32_t p) {
    switch (op) {
        case PassAlphaOp::Select: return GpuOp::SelectArg1;
        case PassAlphaOp::Modulate: return GpuOp::Modulate;
        case PassAlphaOp::Add: return GpuOp::Add;
        // The multiplying half and the adding half meet at 128, where RunPasses starts ruleLevel
        // again from 0.
        case PassAlphaOp::Rule: return p < 128 ? GpuOp::Modulate : GpuOp::Add;
    }
    return GpuOp::SelectArg1;
}

GpuHandle Program(PassProgram program) {
    switch (program) {
        case PassProgram::Grey: return g_pPixelShaderGrey;
        case PassProgram::GreyTint: return g_pPixelShaderGreyTint;
        case PassProgram::Lighten: return g_pPixelShaderLighten;
        case PassProgram::None: break;
    }
    return 0;
}

// Turns a packed colour into the red, green, blue and alpha floats of a shader constant. The top
// byte is dropped and alpha is fixed at 1: 0xFF8000 becomes 1.0, about 0.502, 0.0 and 1.0.
std::array<float, 4> ColourConstant(uint32_t c) {
    return {static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
            static_cast<float>(c & 0xFF) / 255.0f, 1.0f};
}

// Applies a row's guards; false when the mode draws nothing.
bool Guarded(const PassRow& row, int32_t& p) {
    if ((row.guards & PassGuard::SkipNotPositive) && p <= 0) return false;
    if ((row.guards & PassGuard::SkipZero) && p == 0) return false;
    // Without the lighten program, Program would return 0 and the pass would draw unshaded, so the
    // mode draws nothing instead.
    if ((row.guards & PassGuard::NeedsLighten) && !g_pPixelShaderLighten) return false;
    // The cap goes back through the reference, so RunPasses works out its colours and constants
    // from the capped value. Negative values stay as they are.
    if (row.guards & PassGuard::Cap255) p = std::min(p, 255);
    return true;
}

// One pass: its states, then the draw.
void SetPassStates(const Pass& pass, GpuHandle texture, int32_t p) {
    CD3DSurface::SetBlendState(pass.texture ? texture : 0, pass.blend, pass.srcBlend, pass.destBlend);
    CD3DSurface::SetAlphaStage(pass.alphaArg1, ToOp(pass.alphaOp, p));
}

}  // namespace

bool CD3DSurface::SetViewport(const Rect& rect) {
    if (rect.top >= rect.bottom) return false;
    return g_pD3DDevice->SetViewport(
        platform::GpuViewport{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0.0f, 1.0f});
}

void CD3DSurface::SetBlendState(GpuHandle texture, bool blend, GpuBlend src, GpuBlend dst) {
    if (!g_pD3DDevice->SetTexture(texture)) std::fputs("SetTextureFailed!!\n", stderr);
    SetIfDifferent(GpuState::AlphaBlendEnable, blend ? 1 : 0);
    SetIfDifferent(GpuState::SrcBlend, static_cast<uint32_t>(src));
    SetIfDifferent(GpuState::DestBlend, static_cast<uint32_t>(dst));
}

void CD3DSurface::SetAlphaStage(GpuArg arg1, GpuOp op) {
    SetIfDifferent(GpuState::AlphaArg1, static_cast<uint32_t>(arg1));
    SetIfDifferent(GpuState::AlphaArg2, static_cast<uint32_t>(GpuArg::Diffuse));
    SetIfDifferent(GpuState::AlphaOp, static_cast<uint32_t>(op));
}

void CD3DSurface::BuildQuadVertices(GpuVertex v[4], const Rect& d, const Rect& s, const CD3DSurface& texture) {
    // Texture coordinates are fractions of the texture's size, which must not be zero: a source
    // edge at 64 in a texture 256 wide gives u 0.25.
    const auto tw = static_cast<float>(texture.m_textureWidth), th = static_cast<float>(texture.m_textureHeight);
    const float xs[4] = {static_cast<float>(d.left), static_cast<float>(d.right), static_cast<float>(d.left),
                         static_cast<float>(d.right)};
    const float ys[4] = {static_cast<float>(d.top), static_cast<float>(d.top), static_cast<float>(d.bottom),
                         static_cast<float>(d.bottom)};
    for (int i = 0; i < 4; ++i) {
        v[i] = GpuVertex{};
        // Half a pixel comes off because pixel centres lie on whole coordinates: left 10 and right
        // 20 become 9.5 and 19.5, which covers pixels 10 to 19 and, unscaled, puts texel centres
        // on pixel centres.
        v[i].x = xs[i] - 0.5f;
        v[i].y = ys[i] - 0.5f;
        v[i].u = static_cast<float>((i & 1) ? s.right : s.left) / tw;
        v[i].v = static_cast<float>((i & 2) ? s.bottom : s.top) / th;
    }
}

void CD3DSurface::QuadVertices(GpuVertex v[4], const Quad& quad, const Rect& srcRect, uint32_t mode) const {
    Rect s = srcRect;
    // Swapping the source edges makes the texture coordinates run backwards while the target
    // corners stay put: a source of 0 to 32 then starts at 32 on the left.
    if (mode & DrawMode::MirrorX) std::swap(s.left, s.right);
    if (mode & DrawMode::MirrorY) std::swap(s.top, s.bottom);
    // Called for the texture coordinates; the positions it makes from the empty rectangle are
    // overwritten by the loop below.
    BuildQuadVertices(v, Rect{}, s, *this);
    // Top-left, top-right, bottom-left, bottom-right: the quad's corners 0,
    // 1, 3 and 2.
    const Point corners[4] = {quad[0], quad[1], quad[3], quad[2]};
    for (int i = 0; i < 4; ++i) {
        v[i].x = static_cast<float>(corners[i].x) - 0.5f;
        v[i].y = static_cast<float>(corners[i].y) - 0.5f;
    }
}

// Turns the target rectangle about the centre, given in target coordinates, and projects it with
// perspective. False means no angle is set, neither side is positive, or a corner lies at or
// behind the eye; v may then be partly written and must not be drawn.
bool CD3DSurface::RotatedVertices(GpuVertex v[4], const Rect& dstRect, const Rect& srcRect, int32_t centreX,
                                  int32_t centreY, int32_t angleZ, int32_t angleY, int32_t angleX,
                                  uint32_t mode) const {
    if (angleZ == 0 && angleY == 0 && angleX == 0) return false;
    Rect s = srcRect;
    if (mode & DrawMode::MirrorX) std::swap(s.left, s.right);
    if (mode & DrawMode::MirrorY) std::swap(s.top, s.bottom);
    BuildQuadVertices(v, Rect{}, s, *this);
    const auto width = static_cast<float>(int64_t{dstRect.right} - dstRect.left);
    const auto height = static_cast<float>(int64_t{dstRect.bottom} - dstRect.top);
    // The eye stands three times half the longer side away. For 200 by 100 that is 300: a corner
    // turned 100 away has z 400 and shrinks to three quarters, while one left in the plane keeps
    // its place.
    const float distance = 3.0f * std::max(width * 0.5f, height * 0.5f);
    if (!(distance > 0)) return false;
    const Matrix4x4 rotation = BlitRotation(angleZ, angleY, angleX);
    const int64_t xs[4] = {dstRect.left, dstRect.right, dstRect.left, dstRect.right};
    const int64_t ys[4] = {dstRect.top, dstRect.top, dstRect.bottom, dstRect.bottom};
    for (int i = 0; i < 4; ++i) {
        const Vec3 corner{static_cast<float>(xs[i] - centreX), static_cast<float>(ys[i] - centreY), 0.0f};
        const Vec3 turned = TransformCoord(corner, rotation);
        const float z = turned.z + distance;
        if (!(z > 0)) return false;  // behind the eye: nothing sensible to draw
        v[i].x = distance * turned.x / z + static_cast<float>(centreX) - 0.5f;
        v[i].y = distance * turned.y / z + static_cast<float>(centreY) - 0.5f;
        v[i].z = z / distance;
        v[i].rhw = distance / z;
    }
    return true;
}

// Draws the four vertices once for each pass of the mode's row. The lock spans the whole run, so
// no other holder of it can change the target or states between passes. dst must be a CD3DSurface,
// as the cast does not check.
void CD3DSurface::RunPasses(CSurface& dst, PassFamily family, const GpuVertex base[4], uint32_t mode,
                            int32_t param) {
    auto& target = static_cast<CD3DSurface&>(dst);
    if (!g_pD3DDevice || !target.m_renderSurface) return;
    ScopedLock sequence(D3DSequenceLock());
    g_pD3DDevice->SetRenderTarget(target.m_renderSurface);
    const Rect& clip = dst.GetClipRect();
    // The viewport comes after the target, because setting a target resets it to the whole
    // surface. It then does the clipping, and an empty clip rectangle ends the call.
    if (clip.right <= clip.left || !SetViewport(clip)) return;
    // The row is looked up by the mode bits alone, and a mode without a row draws nothing.
    const PassRow* row = FindPassRow(family, mode & DrawMode::ModeMask);
    if (!row || !Guarded(*row, param)) return;
    // The rule family's level; its parameter is clamped to 0..255 by now,
    // the other families' colours never read it.
    const int32_t level = std::clamp(param, 0, 255);
    // Spreads each half of the range over 0 to 254: 100 gives 200, 127 gives 254, 128 gives 0 and
    // 200 gives 144. ToOp splits at the same 128, so the two have to change together.
    const int32_t ruleLevel = level < 128 ? 2 * level : 2 * (level - 128);
    for (int i = 0; i < row->count; ++i) {
        const Pass& pass = row->passes[i];
        SetPassStates(pass, m_texture, param);
        GpuVertex v[4];
        const uint32_t diffuse = PassDiffuseColour(pass.diffuse, param, ruleLevel, 0);
        const uint32_t specular = PassSpecularColour(pass.specular, param);
        for (int k = 0; k < 4; ++k) {
            // Copied afresh from base, so the offset of one pass does not add to that of the next.
            v[k] = base[k];
            v[k].x += pass.dx;
            v[k].y += pass.dy;
            v[k].diffuse = diffuse;
            v[k].specular = specular;
        }
        const GpuHandle program = Program(pass.program);
        if (program) {
            g_pD3DDevice->SetPixelProgram(program);
            // For this program param is a packed colour, not a level.
            if (pass.program == PassProgram::GreyTint) g_pD3DDevice->SetPixelProgramConstant(1, ColourConstant(param));
            if (pass.program == PassProgram::Lighten) {
                const float level = static_cast<float>(param) / 255.0f;
                g_pD3DDevice->SetPixelProgramConstant(1, {level, level, level, 1.0f});
            }
        }
        g_pD3DDevice->Draw(GpuPrimitive::TriangleStrip, v, 4);
        // The program is taken off again, or the following passes and draws would still run
        // through it.
        if (program) g_pD3DDevice->SetPixelProgram(0);
    }
}

void CD3DSurface::GpuBlt(CSurface& dst, const GpuVertex vertices[4], uint32_t mode, int32_t param) {
    RunPasses(dst, PassFamily::Plain, vertices, mode, param);
}

void CD3DSurface::GpuAlphaBlt(CSurface& dst, const GpuVertex vertices[4], uint32_t mode, int32_t param) {
    RunPasses(dst, PassFamily::Alpha, vertices, mode, param);
}

void CD3DSurface::GpuRuleBlt(CSurface& dst, const GpuVertex vertices[4], uint32_t mode, int32_t param) {
    RunPasses(dst, PassFamily::Rule, vertices, mode, param);
}

void CD3DSurface::CardFill(int32_t left, int32_t top, int32_t right, int32_t bottom, Pixel32 colour, uint32_t mode,
                           int32_t param) {
    if (!g_pD3DDevice) return;
    // The mode is looked up unmasked here, so it has to come without flag bits.
    const PassRow* row = FindPassRow(PassFamily::Fill, mode);
    if (!row) return;
    // Setting the target makes the whole surface the viewport: the fill is
    // not limited by the clip rectangle.
    ScopedLock sequence(D3DSequenceLock());
    g_pD3DDevice->SetRenderTarget(m_renderSurface);
    GpuVertex base[4];
    const float xs[4] = {static_cast<float>(left), static_cast<float>(right), static_cast<float>(left),
                         static_cast<float>(right)};
    const float ys[4] = {static_cast<float>(top), static_cast<float>(top), static_cast<float>(bottom),
                         static_cast<float>(bottom)};
    for (int i = 0; i < 4; ++i) {
        // The same half pixel as in the blits: left 0 and right 4 fill columns 0 to 3, so the
        // right and bottom edges stay out.
        base[i].x = xs[i] - 0.5f;
        base[i].y = ys[i] - 0.5f;
    }
    for (int i = 0; i < row->count; ++i) {
        const Pass& pass = row->passes[i];
        SetPassStates(pass, 0, param);
        GpuVertex v[4];
        for (int k = 0; k < 4; ++k) {
            v[k] = base[k];
            v[k].diffuse = PassDiffuseColour(pass.diffuse, param, 0, colour);
            v[k].specular = 0xFF000000;
        }
        g_pD3DDevice->Draw(GpuPrimitive::TriangleStrip, v, 4);
    }
}

// Draws the line in the passes of its mode, the end point apart: from (2, 5) to (6, 5) the line
// covers columns 2 to 5 and the point adds column 6.
void CD3DSurface::CardLine(PassFamily family, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel32 colour0,
                           Pixel32 colour1, uint32_t mode, int32_t param) {
    if (!g_pD3DDevice) return;
    param = std::min(param, 255);
    const PassRow* row = FindPassRow(family, mode);
    if (!row) return;
    ScopedLock sequence(D3DSequenceLock());
    g_pD3DDevice->SetRenderTarget(m_renderSurface);
    // The line stops short of its end, so the end point is drawn on its own;
    // the inverting passes of Sub would turn it back twice.
    const bool endPoint = mode != DrawMode::Sub;
    for (int i = 0; i < row->count; ++i) {
        const Pass& pass = row->passes[i];
        SetPassStates(pass, 0, param);
        GpuVertex v[2];
        // No half pixel comes off here: whole coordinates already name the pixel centres a line
        // runs through.
        v[0].x = static_cast<float>(x0);
        v[0].y = static_cast<float>(y0);
        v[1].x = static_cast<float>(x1);
        v[1].y = static_cast<float>(y1);
        v[0].diffuse = PassDiffuseColour(pass.diffuse, param, 0, colour0);
        // A pass with endColour1 gives the two ends their own colours; the others keep colour0
        // along the line.
        v[1].diffuse = PassDiffuseColour(pass.diffuse, param, 0, pass.endColour1 ? colour1 : colour0);
        v[0].specular = v[1].specular = 0xFF000000;
        g_pD3DDevice->Draw(GpuPrimitive::LineList, v, 2);
        if (endPoint) g_pD3DDevice->Draw(GpuPrimitive::PointList, &v[1], 1);
    }
}
