#include "platform/soft3d/soft_raster.h"

#include <algorithm>
#include <cmath>

#include "platform/soft3d/soft_isa.h"
#include "platform/soft3d/soft_pixel_ops.h"

namespace platform::soft3d {

namespace {

constexpr int32_t kChunk = 256;  // pixels shaded at a time

// Texture coordinates run in 16.16 texels on the span walk.
constexpr double kFix = 65536.0;

// std::llround without the library call: the fraction of a double is exact,
// so rounding half away from zero is one comparison each way.
inline int64_t RoundHalfAway(double v) {
    const auto whole = static_cast<int64_t>(v);
    const double fraction = v - static_cast<double>(whole);
    return whole + (fraction >= 0.5) - (fraction <= -0.5);
}

int64_t ToFix(double v) {
    return RoundHalfAway(v * kFix);
}

// std::has_single_bit by hand: the build's baseline processor has no
// population count, and the library call cost four per texel.
inline bool IsPowerOfTwo(int32_t size) {
    const auto u = static_cast<uint32_t>(size);
    return u != 0 && (u & (u - 1)) == 0;
}

int32_t Wrap(int64_t i, int32_t size) {
    if (IsPowerOfTwo(size)) return static_cast<int32_t>(i & (size - 1));
    const int64_t m = i % size;
    return static_cast<int32_t>(m < 0 ? m + size : m);
}

uint32_t FetchPoint(const Image& tex, int64_t fu, int64_t fv) {
    const int32_t x = Wrap((fu + 0x8000) >> 16, tex.width);
    const int32_t y = Wrap((fv + 0x8000) >> 16, tex.height);
    return tex.Row(y)[x];
}

uint32_t FetchLinear(const Image& tex, int64_t fu, int64_t fv) {
    // The sample's position is rounded to 1/256 texel, so a centre that the
    // walk reaches a hair off still reads one texel whole.
    const int64_t u = (fu + 0x80) >> 8, v = (fv + 0x80) >> 8;
    const auto fx = static_cast<uint32_t>(u & 0xFF), fy = static_cast<uint32_t>(v & 0xFF);
    const int32_t x0 = Wrap(u >> 8, tex.width), x1 = Wrap((u >> 8) + 1, tex.width);
    const int32_t y0 = Wrap(v >> 8, tex.height), y1 = Wrap((v >> 8) + 1, tex.height);
    const uint32_t* r0 = tex.Row(y0);
    const uint32_t* r1 = tex.Row(y1);
    if (fx == 0 && fy == 0) return r0[x0];
    return Bilinear(r0[x0], r0[x1], r1[x0], r1[x1], fx, fy);
}

// The attributes of a triangle as planes over the screen: value at (x, y) =
// c + a x + b y. With perspective the texture coordinates and colours are
// planes of value x rhw, and q is the plane of rhw.
enum Attr { kU, kV, kQ, kDa, kDr, kDg, kDb, kSr, kSg, kSb, kAttrCount };

struct Planes {
    double a[kAttrCount] = {}, b[kAttrCount] = {}, c[kAttrCount] = {};
    bool perspective = false;
    bool flatDiffuse = true, flatSpecular = true;
    uint32_t diffuse = 0, specular = 0;
    // With one diffuse colour whose red, green and blue are white and no
    // specular to add, stage 0 only maps the texel's alpha: through this.
    bool identity = false;  // stage 0 hands every texel on unchanged
    bool alphaOnly = false;
    int32_t alphaScale = -1;  // >= 0: the map multiplies by alphaScale / 255
    uint8_t alphaMap[256] = {};

    double At(int i, double x, double y) const { return c[i] + a[i] * x + b[i] * y; }
};

void Values(const GpuVertex& v, bool perspective, double out[kAttrCount]) {
    const double q = perspective ? v.rhw : 1.0;
    out[kU] = v.u * q;
    out[kV] = v.v * q;
    out[kQ] = q;
    const int shifts[4] = {24, 16, 8, 0};
    for (int k = 0; k < 4; ++k) out[kDa + k] = Ch(v.diffuse, shifts[k]) * q;
    for (int k = 0; k < 3; ++k) out[kSr + k] = Ch(v.specular, shifts[k + 1]) * q;
}

bool SetUpPlanes(const GpuVertex& p0, const GpuVertex& p1, const GpuVertex& p2, Planes& planes) {
    const double x0 = p0.x, y0 = p0.y;
    const double dx1 = p1.x - x0, dy1 = p1.y - y0, dx2 = p2.x - x0, dy2 = p2.y - y0;
    const double det = dx1 * dy2 - dx2 * dy1;
    if (det == 0) return false;
    planes.perspective = !(p0.rhw == p1.rhw && p1.rhw == p2.rhw);
    planes.flatDiffuse = p0.diffuse == p1.diffuse && p1.diffuse == p2.diffuse;
    planes.flatSpecular = p0.specular == p1.specular && p1.specular == p2.specular;
    planes.diffuse = p0.diffuse;
    planes.specular = p0.specular;
    double f0[kAttrCount], f1[kAttrCount], f2[kAttrCount];
    Values(p0, planes.perspective, f0);
    Values(p1, planes.perspective, f1);
    Values(p2, planes.perspective, f2);
    for (int i = 0; i < kAttrCount; ++i) {
        const double d1 = f1[i] - f0[i], d2 = f2[i] - f0[i];
        planes.a[i] = (d1 * dy2 - d2 * dy1) / det;
        planes.b[i] = (d2 * dx1 - d1 * dx2) / det;
        planes.c[i] = f0[i] - planes.a[i] * x0 - planes.b[i] * y0;
    }
    return true;
}

uint32_t ColourAt(const Planes& planes, int first, double x, double y, double w, int count) {
    uint32_t out = count == 3 ? 0xFF000000u : 0;
    const int shifts[4] = {24, 16, 8, 0};
    for (int k = 0; k < count; ++k) {
        const double v = planes.At(first + k, x, y) * w;
        const auto ch = static_cast<uint32_t>(std::clamp<long>(std::lround(v), 0, 255));
        out |= ch << shifts[k + (count == 3 ? 1 : 0)];
    }
    return out;
}

// Stage 0 and the specular add on one texel.
inline uint32_t Shade(const DrawState& s, bool textured, uint32_t t, uint32_t d, uint32_t spec) {
    if (s.program != GpuProgram::None) {
        switch (s.program) {
            case GpuProgram::Grey: return ProgramGrey(t);
            case GpuProgram::GreyTint: return ProgramGreyTint(t, s.constant);
            case GpuProgram::Lighten: return ProgramLighten(t, s.constant);
            case GpuProgram::None: break;
        }
    }
    uint32_t c = d;
    if (textured) {
        const uint32_t a1 = s.alphaArg1 == GpuArg::Texture ? t >> 24 : d >> 24;
        const uint32_t a2 = s.alphaArg2 == GpuArg::Texture ? t >> 24 : d >> 24;
        const uint32_t rgb = (d & 0xFFFFFFu) == 0xFFFFFFu ? t : Modulate(t, d);
        c = (rgb & 0xFFFFFFu) | StageAlpha(s.alphaOp, a1, a2) << 24;
    }
    return s.specular && (spec & 0xFFFFFFu) ? AddSpecular(c, spec) : c;
}

// Whether stage 0 hands every texel on unchanged.
bool IsIdentity(const DrawState& s, uint32_t d, uint32_t spec) {
    if (s.program != GpuProgram::None || (d & 0xFFFFFFu) != 0xFFFFFFu) return false;
    if (s.specular && (spec & 0xFFFFFFu)) return false;
    const bool a1Tex = s.alphaArg1 == GpuArg::Texture, a2Tex = s.alphaArg2 == GpuArg::Texture;
    switch (s.alphaOp) {
        case GpuOp::SelectArg1: return a1Tex;
        case GpuOp::SelectArg2: return a2Tex;
        case GpuOp::Modulate: return (a1Tex && !a2Tex && (d >> 24) == 255) || (a2Tex && !a1Tex && (d >> 24) == 255);
        case GpuOp::Add: return (a1Tex && !a2Tex && (d >> 24) == 0) || (a2Tex && !a1Tex && (d >> 24) == 0);
    }
    return false;
}

// Targets without alpha keep whatever the formulas give in its byte; it is
// read back as 0xFF.
void BlendRow(const DrawState& s, uint32_t* dst, const uint32_t* src, int32_t n) {
    if (!s.blend || (s.srcBlend == GpuBlend::One && s.destBlend == GpuBlend::Zero)) return CopyRow(dst, src, n, 0);
    if (s.srcBlend == GpuBlend::SrcAlpha && s.destBlend == GpuBlend::InvSrcAlpha) return BlendOverRow(dst, src, n);
    for (int32_t i = 0; i < n; ++i) dst[i] = Blend(src[i], dst[i], s.srcBlend, s.destBlend);
}

// Where a row's texture walk starts and how it steps, in 16.16 texels.
// Along an upright rectangle whose u does not change down its sides, all of
// it but v's start is the same on every row: a walk set up once (`fixed`)
// hands that on, and each row works out only its v.
struct RowWalk {
    bool fixed = false;
    int64_t fu0 = 0, dfu = 0, dfv = 0;
    bool linear = false;
};

// The walk of a textured row without perspective that starts at (x0, y).
RowWalk WalkFrom(const DrawState& s, const Planes& planes, int32_t x0, double y) {
    const Image& tex = *s.texture;
    RowWalk walk;
    walk.fu0 = ToFix(planes.At(kU, x0, y) * tex.width - 0.5);
    walk.dfu = ToFix(planes.a[kU] * tex.width);
    walk.dfv = ToFix(planes.a[kV] * tex.height);
    const bool minify = std::abs(walk.dfu) > 0x10000 || std::abs(walk.dfv) > 0x10000;
    walk.linear = (minify ? s.minFilter : s.magFilter) == GpuFilter::Linear;
    return walk;
}

RowWalk WalkAlong(const DrawState& s, const Planes& planes, int32_t x0) {
    // u's plane has no term in y (b is exactly zero), so its value on any row
    // is c + a x0 plus a signed zero: the same start, to the bit.
    if (!s.texture || planes.perspective || planes.b[kU] != 0.0) return RowWalk{};
    RowWalk walk = WalkFrom(s, planes, x0, 0.0);
    walk.fixed = true;
    return walk;
}

// v's start on row y, in 16.16 texels.
inline int64_t RowV(const Planes& planes, const Image& tex, int32_t x0, int32_t y) {
    return ToFix(planes.At(kV, x0, y) * tex.height - 0.5);
}

// Shades pixels x0 .. x1 - 1 of row y; a fixed walk brings the row's v start
// worked out beforehand.
void ShadeSpan(const DrawState& s, const Planes& planes, int32_t y, int32_t x0, int32_t x1,
               const RowWalk& walk = RowWalk{}, int64_t rowV = 0) {
    const Image* tex = s.texture;
    uint32_t* dstRow = s.target->Row(y);
    const double py = y;
    const bool flat = planes.flatDiffuse && planes.flatSpecular;
    // Without perspective the texture coordinates step by the same amount
    // along the row: set up once, in 16.16 texels.
    int64_t fu0 = 0, fv0 = 0, dfu = 0, dfv = 0;
    bool linear = false;
    const uint32_t* inPlace = nullptr;
    if (tex && !planes.perspective) {
        const RowWalk here = walk.fixed ? walk : WalkFrom(s, planes, x0, py);
        fv0 = walk.fixed ? rowV : RowV(planes, *tex, x0, y);
        fu0 = here.fu0;
        dfu = here.dfu;
        dfv = here.dfv;
        linear = here.linear;
        int64_t col = (fu0 + 0x8000) >> 16, row = (fv0 + 0x8000) >> 16;
        bool centred = true;
        if (linear) {
            const int64_t u = (fu0 + 0x80) >> 8, v = (fv0 + 0x80) >> 8;
            centred = (u & 0xFF) == 0 && (v & 0xFF) == 0;
            col = u >> 8;
            row = v >> 8;
        }
        if (dfu == 0x10000 && dfv == 0 && centred && col >= 0 && col + (x1 - x0) <= tex->width) {
            // One texel per pixel, on the centres: the row is read in place.
            inPlace = tex->Row(Wrap(row, tex->height)) + col;
            if (flat && planes.identity) return BlendRow(s, dstRow + x0, inPlace, x1 - x0);
        }
    }
    uint32_t texels[kChunk];
    uint32_t colours[kChunk];
    for (int32_t start = x0; start < x1; start += kChunk) {
        const int32_t n = std::min(kChunk, x1 - start);
        const double px = start;
        const uint32_t* fetched = texels;
        if (inPlace) {
            fetched = inPlace + (start - x0);
        } else if (tex && !planes.perspective) {
            int64_t fu = fu0 + (start - x0) * dfu, fv = fv0 + (start - x0) * dfv;
            if (linear) {
                for (int32_t i = 0; i < n; ++i, fu += dfu, fv += dfv) texels[i] = FetchLinear(*tex, fu, fv);
            } else {
                for (int32_t i = 0; i < n; ++i, fu += dfu, fv += dfv) texels[i] = FetchPoint(*tex, fu, fv);
            }
        } else if (tex) {
            // Perspective: each pixel divides by its own w.
            for (int32_t i = 0; i < n; ++i) {
                const double x = px + i;
                const double w = 1.0 / planes.At(kQ, x, py);
                const int64_t u = ToFix(planes.At(kU, x, py) * w * tex->width - 0.5);
                const int64_t v = ToFix(planes.At(kV, x, py) * w * tex->height - 0.5);
                const double du = std::abs(planes.a[kU] * w * tex->width);
                const bool useLinear = (du > 1.0 ? s.minFilter : s.magFilter) == GpuFilter::Linear;
                texels[i] = useLinear ? FetchLinear(*tex, u, v) : FetchPoint(*tex, u, v);
            }
        }
        const uint32_t* shaded = colours;
        if (flat && tex && planes.alphaScale >= 0 && s.blend && s.srcBlend == GpuBlend::SrcAlpha &&
            s.destBlend == GpuBlend::InvSrcAlpha) {
            // Translucent pictures: the alpha product and the blend in one pass.
            BlendOverScaledRow(dstRow + start, fetched, n, static_cast<uint32_t>(planes.alphaScale));
            continue;
        }
        if (flat && tex && planes.identity) {
            shaded = fetched;
        } else if (flat && tex && planes.alphaOnly) {
            for (int32_t i = 0; i < n; ++i)
                colours[i] = (fetched[i] & 0xFFFFFFu) | uint32_t{planes.alphaMap[fetched[i] >> 24]} << 24;
        } else if (flat) {
            for (int32_t i = 0; i < n; ++i)
                colours[i] = Shade(s, tex != nullptr, tex ? fetched[i] : 0, planes.diffuse, planes.specular);
        } else {
            for (int32_t i = 0; i < n; ++i) {
                const double x = px + i;
                const double w = planes.perspective ? 1.0 / planes.At(kQ, x, py) : 1.0;
                const uint32_t d = planes.flatDiffuse ? planes.diffuse : ColourAt(planes, kDa, x, py, w, 4);
                const uint32_t sp = planes.flatSpecular ? planes.specular : ColourAt(planes, kSr, x, py, w, 3);
                colours[i] = Shade(s, tex != nullptr, tex ? fetched[i] : 0, d, sp);
            }
        }
        BlendRow(s, dstRow + start, shaded, n);
    }
}

// Edge (a -> b) of a triangle wound so that inside is positive, in 1/256
// pixel: E(p) = dx (py - ay) - dy (px - ax).
struct Edge {
    int64_t ax, ay, dx, dy;
    int64_t bias;  // 0 on a top or left edge, 1 elsewhere
};

Edge MakeEdge(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    Edge e{ax, ay, bx - ax, by - ay, 1};
    if (e.dy < 0 || (e.dy == 0 && e.dx > 0)) e.bias = 0;
    return e;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Narrows [lo, hi] to the pixels of row y inside the edge.
void ClipToEdge(const Edge& e, int64_t y, int64_t& lo, int64_t& hi) {
    const int64_t big = -e.dy * 256;                     // coefficient of pixel x
    const int64_t rest = e.dy * e.ax + e.dx * (y * 256 - e.ay);  // the rest of E
    if (big > 0) {
        lo = std::max(lo, -FloorDiv(-(e.bias - rest), big));  // ceil
    } else if (big < 0) {
        hi = std::min(hi, FloorDiv(rest - e.bias, -big));
    } else if (rest < e.bias) {
        hi = lo - 1;
    }
}

int64_t Sub(float v) {
    return std::llround(static_cast<double>(v) * 256.0);
}

}  // namespace

namespace {

// Stage 0 reduced to a map of the texel's alpha, where the colours allow.
void PrepareAlphaMap(const DrawState& state, Planes& planes) {
    const uint32_t d = planes.diffuse;
    planes.identity = planes.flatDiffuse && planes.flatSpecular && IsIdentity(state, d, planes.specular);
    if (planes.flatDiffuse && planes.flatSpecular && state.program == GpuProgram::None && (d & 0xFFFFFFu) == 0xFFFFFFu &&
        !(state.specular && (planes.specular & 0xFFFFFFu))) {
        planes.alphaOnly = true;
        for (uint32_t a = 0; a < 256; ++a) planes.alphaMap[a] = static_cast<uint8_t>(Shade(state, true, a << 24, d, 0) >> 24);
        const bool textureTimesDiffuse = state.alphaOp == GpuOp::Modulate && state.alphaArg1 != state.alphaArg2;
        if (textureTimesDiffuse) planes.alphaScale = static_cast<int32_t>(d >> 24);
    }
}

// The first pixel centre at or after an edge, in 1/256 pixel.
int64_t FirstCentre(int64_t edge) {
    return -FloorDiv(-edge, 256);
}

}  // namespace

bool DrawRectangle(const DrawState& state, const GpuVertex v[4]) {
    const bool aligned = v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x &&
                         v[0].u == v[2].u && v[1].u == v[3].u && v[0].v == v[1].v && v[2].v == v[3].v;
    if (!aligned || v[0].rhw != v[1].rhw || v[0].rhw != v[2].rhw || v[0].rhw != v[3].rhw) return false;
    for (int i = 1; i < 4; ++i)
        if (v[i].diffuse != v[0].diffuse || v[i].specular != v[0].specular) return false;
    if (!state.target || state.clip.IsEmpty()) return true;
    Planes planes;
    if (!SetUpPlanes(v[0], v[1], v[2], planes)) return true;
    PrepareAlphaMap(state, planes);
    // The two triangles of the strip cover, by the top-left rule, exactly
    // the pixel centres from the left and top edges up to, not including,
    // the right and bottom ones.
    const int64_t l = Sub(std::min(v[0].x, v[1].x)), r = Sub(std::max(v[0].x, v[1].x));
    const int64_t t = Sub(std::min(v[0].y, v[2].y)), b = Sub(std::max(v[0].y, v[2].y));
    const int64_t x0 = std::max<int64_t>(state.clip.left, FirstCentre(l));
    const int64_t x1 = std::min<int64_t>(state.clip.right, FirstCentre(r));
    const int64_t y0 = std::max<int64_t>(state.clip.top, FirstCentre(t));
    const int64_t y1 = std::min<int64_t>(state.clip.bottom, FirstCentre(b));
    if (x0 >= x1) return true;
    const RowWalk walk = WalkAlong(state, planes, static_cast<int32_t>(x0));
    const auto left = static_cast<int32_t>(x0), right = static_cast<int32_t>(x1);
    if (!walk.fixed) {
        for (int64_t y = y0; y < y1; ++y) ShadeSpan(state, planes, static_cast<int32_t>(y), left, right);
        return true;
    }
    // The rows' v starts a block at a time: one row's is a long chain of
    // dependent steps, and several side by side overlap.
    constexpr int32_t kRows = 64;
    int64_t rowV[kRows];
    for (int64_t top = y0; top < y1; top += kRows) {
        const auto n = static_cast<int32_t>(std::min<int64_t>(kRows, y1 - top));
        for (int32_t i = 0; i < n; ++i) rowV[i] = RowV(planes, *state.texture, left, static_cast<int32_t>(top + i));
        for (int32_t i = 0; i < n; ++i)
            ShadeSpan(state, planes, static_cast<int32_t>(top + i), left, right, walk, rowV[i]);
    }
    return true;
}

void DrawTriangle(const DrawState& state, const GpuVertex& a, const GpuVertex& b, const GpuVertex& c) {
    if (!state.target || state.clip.IsEmpty()) return;
    int64_t x[3] = {Sub(a.x), Sub(b.x), Sub(c.x)}, y[3] = {Sub(a.y), Sub(b.y), Sub(c.y)};
    const int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (area == 0) return;
    const GpuVertex* v[3] = {&a, &b, &c};
    if (area < 0) {
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        std::swap(v[1], v[2]);
    }
    Planes planes;
    if (!SetUpPlanes(*v[0], *v[1], *v[2], planes)) return;
    PrepareAlphaMap(state, planes);
    const Edge edges[3] = {MakeEdge(x[0], y[0], x[1], y[1]), MakeEdge(x[1], y[1], x[2], y[2]),
                           MakeEdge(x[2], y[2], x[0], y[0])};
    const int64_t minY = std::max<int64_t>(state.clip.top, FloorDiv(std::min({y[0], y[1], y[2]}), 256));
    const int64_t maxY = std::min<int64_t>(state.clip.bottom - 1, FloorDiv(std::max({y[0], y[1], y[2]}), 256) + 1);
    const int64_t minX = std::max<int64_t>(state.clip.left, FloorDiv(std::min({x[0], x[1], x[2]}), 256));
    const int64_t maxX = std::min<int64_t>(state.clip.right - 1, FloorDiv(std::max({x[0], x[1], x[2]}), 256) + 1);
    for (int64_t row = minY; row <= maxY; ++row) {
        int64_t lo = minX, hi = maxX;
        for (const Edge& e : edges) ClipToEdge(e, row, lo, hi);
        if (lo <= hi) ShadeSpan(state, planes, static_cast<int32_t>(row), static_cast<int32_t>(lo), static_cast<int32_t>(hi + 1));
    }
}

namespace {

void ShadeOne(const DrawState& s, int64_t x, int64_t y, const GpuVertex& v, uint32_t diffuse) {
    if (x < s.clip.left || x >= s.clip.right || y < s.clip.top || y >= s.clip.bottom) return;
    uint32_t t = 0;
    if (s.texture) {
        const int64_t fu = ToFix(double{v.u} * s.texture->width - 0.5);
        const int64_t fv = ToFix(double{v.v} * s.texture->height - 0.5);
        t = s.magFilter == GpuFilter::Linear ? FetchLinear(*s.texture, fu, fv) : FetchPoint(*s.texture, fu, fv);
    }
    const uint32_t c = Shade(s, s.texture != nullptr, t, diffuse, v.specular);
    BlendRow(s, s.target->Row(static_cast<int32_t>(y)) + x, &c, 1);
}

uint32_t Lerp(uint32_t c0, uint32_t c1, int64_t i, int64_t n) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int64_t a = Ch(c0, shift), b = Ch(c1, shift);
        out |= static_cast<uint32_t>(a + ((b - a) * i * 2 + (b >= a ? n : -n)) / (2 * n)) << shift;
    }
    return out;
}

}  // namespace

void DrawLine(const DrawState& state, const GpuVertex& a, const GpuVertex& b) {
    if (!state.target || state.clip.IsEmpty()) return;
    const auto x0 = static_cast<int64_t>(std::floor(a.x + 0.5)), y0 = static_cast<int64_t>(std::floor(a.y + 0.5));
    const auto x1 = static_cast<int64_t>(std::floor(b.x + 0.5)), y1 = static_cast<int64_t>(std::floor(b.y + 0.5));
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t steps = std::max(std::abs(dx), std::abs(dy));
    // Far beyond every target: nothing of it can show.
    if (steps == 0 || steps > (int64_t{1} << 20)) return;
    for (int64_t i = 0; i < steps; ++i) {
        const int64_t x = x0 + FloorDiv(2 * i * dx + steps, 2 * steps);
        const int64_t y = y0 + FloorDiv(2 * i * dy + steps, 2 * steps);
        const uint32_t d = a.diffuse == b.diffuse ? a.diffuse : Lerp(a.diffuse, b.diffuse, i, steps);
        ShadeOne(state, x, y, a, d);
    }
}

void DrawPoint(const DrawState& state, const GpuVertex& p) {
    if (!state.target || state.clip.IsEmpty()) return;
    ShadeOne(state, static_cast<int64_t>(std::floor(p.x + 0.5)), static_cast<int64_t>(std::floor(p.y + 0.5)), p,
             p.diffuse);
}

void StretchImage(const Image& src, const Rect& srcRect, Image& dst, const Rect& dstRect, bool linear) {
    const int64_t dw = dstRect.Width(), dh = dstRect.Height();
    if (dw <= 0 || dh <= 0) return;
    const int32_t sl = std::min(srcRect.left, srcRect.right), sr = std::max(srcRect.left, srcRect.right);
    const int32_t st = std::min(srcRect.top, srcRect.bottom), sb = std::max(srcRect.top, srcRect.bottom);
    if (sr <= sl || sb <= st) return;
    const double sx = static_cast<double>(srcRect.right - srcRect.left) / dw;
    const double sy = static_cast<double>(srcRect.bottom - srcRect.top) / dh;
    // A copy from a target without alpha gives opaque pixels.
    const uint32_t orAlpha = src.format == GpuFormat::X8R8G8B8 && dst.format != GpuFormat::X8R8G8B8 ? 0xFF000000u : 0;
    const int64_t fx0 = ToFix(srcRect.left + 0.5 * sx - 0.5), dfx = ToFix(sx);
    auto clampX = [&](int64_t i) { return static_cast<int32_t>(std::clamp<int64_t>(i, sl, sr - 1)); };
    auto clampY = [&](int64_t i) { return static_cast<int32_t>(std::clamp<int64_t>(i, st, sb - 1)); };
    for (int64_t j = 0; j < dh; ++j) {
        uint32_t* out = dst.Row(static_cast<int32_t>(dstRect.top + j)) + dstRect.left;
        const int64_t fy = ToFix(srcRect.top + (j + 0.5) * sy - 0.5);
        if (!linear || (dfx == 0x10000 && (fx0 & 0xFFFF) == 0 && (fy & 0xFFFF) == 0)) {
            const uint32_t* in = src.Row(clampY((fy + 0x8000) >> 16));
            if (dfx == 0x10000 && ((fx0 + 0x8000) >> 16) == sl && dw == sr - sl) {
                CopyRow(out, in + sl, static_cast<int32_t>(dw), orAlpha);
                continue;
            }
            int64_t fx = fx0;
            for (int64_t i = 0; i < dw; ++i, fx += dfx) out[i] = in[clampX((fx + 0x8000) >> 16)] | orAlpha;
            continue;
        }
        const int64_t v = (fy + 0x80) >> 8;
        const uint32_t* r0 = src.Row(clampY(v >> 8));
        const uint32_t* r1 = src.Row(clampY((v >> 8) + 1));
        const auto wy = static_cast<uint32_t>(v & 0xFF);
        int64_t fx = fx0;
        for (int64_t i = 0; i < dw; ++i, fx += dfx) {
            const int64_t u = (fx + 0x80) >> 8;
            const int32_t x0 = clampX(u >> 8), x1 = clampX((u >> 8) + 1);
            out[i] = Bilinear(r0[x0], r0[x1], r1[x0], r1[x1], static_cast<uint32_t>(u & 0xFF), wy) | orAlpha;
        }
    }
}

}  // namespace platform::soft3d
