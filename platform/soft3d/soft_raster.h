#pragma once
#include <cstdint>
#include <vector>

#include "platform/rect.h"
#include "platform/render_device.h"

// The drawing of the software device: triangles, lines and points through
// one pipeline (texture fetch, stage 0, specular, blend) and the scaled
// copies between surfaces.
namespace platform::soft3d {

struct Image {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;  // pixels from one row to the next
    GpuFormat format = GpuFormat::A8R8G8B8;
    std::vector<uint32_t> pixels;

    // Rows of a power-of-two width lie a little further apart, so that a
    // texture's rows do not all fall on the same cache sets.
    void Allocate(int32_t w, int32_t h, GpuFormat f, uint32_t fill) {
        width = w;
        height = h;
        format = f;
        pitch = (w % 256 == 0) ? w + 16 : w;
        pixels.assign(static_cast<size_t>(pitch) * h, fill);
    }
    uint32_t* Row(int32_t y) { return pixels.data() + static_cast<size_t>(y) * pitch; }
    const uint32_t* Row(int32_t y) const { return pixels.data() + static_cast<size_t>(y) * pitch; }
};

// What one draw reads: a snapshot of the device's states.
struct DrawState {
    Image* target = nullptr;
    Rect clip;  // the viewport inside the target
    const Image* texture = nullptr;
    GpuFilter magFilter = GpuFilter::Point;
    GpuFilter minFilter = GpuFilter::Point;
    GpuProgram program = GpuProgram::None;
    uint32_t constant = 0;  // the program constant as 0x00RRGGBB
    bool blend = false;
    GpuBlend srcBlend = GpuBlend::One;
    GpuBlend destBlend = GpuBlend::Zero;
    GpuArg alphaArg1 = GpuArg::Texture;
    GpuArg alphaArg2 = GpuArg::Diffuse;
    GpuOp alphaOp = GpuOp::SelectArg1;
    bool specular = false;
};

// Pixel centres on whole coordinates; a pixel on an edge belongs to the
// triangle whose top or left edge it is.
void DrawTriangle(const DrawState& state, const GpuVertex& a, const GpuVertex& b, const GpuVertex& c);
// A strip of four vertices that is an upright rectangle (texture
// coordinates along its sides, one colour, one w) in one walk; false, with
// nothing drawn, for any other strip.
bool DrawRectangle(const DrawState& state, const GpuVertex v[4]);
// The line stops short of its last pixel.
void DrawLine(const DrawState& state, const GpuVertex& a, const GpuVertex& b);
void DrawPoint(const DrawState& state, const GpuVertex& p);

// dstRect of dst from srcRect of src (its edges swapped to mirror); both
// inside their images.
void StretchImage(const Image& src, const Rect& srcRect, Image& dst, const Rect& dstRect, bool linear);

}  // namespace platform::soft3d
