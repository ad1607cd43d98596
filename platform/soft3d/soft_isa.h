#pragma once
#include <cstdint>

// The instruction set of the software device's wide row kernels, chosen at
// start from what the processor offers. Every level gives the bits of the
// scalar formulas (soft_pixel_ops.h); lowering the level lets a test run
// every path on one machine.
namespace platform::soft3d {

enum class SoftIsa : int32_t { Scalar = 0, Sse2 = 1, Avx2 = 2, Avx512 = 3 };

SoftIsa GetSoftIsa();
// Uses at most `isa`, never more than the processor has; returns the level
// now in use.
SoftIsa SetSoftIsa(SoftIsa isa);

// Rows of n pixels. BlendOverRow: dst = src x alpha + dst x (1 - alpha).
// CopyRow: dst = src | orAlpha.
void BlendOverRow(uint32_t* dst, const uint32_t* src, int32_t n);
void CopyRow(uint32_t* dst, const uint32_t* src, int32_t n, uint32_t orAlpha);
// BlendOverRow of the source with each alpha first multiplied by scale / 255.
void BlendOverScaledRow(uint32_t* dst, const uint32_t* src, int32_t n, uint32_t scale);

}  // namespace platform::soft3d
