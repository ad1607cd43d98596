#pragma once
#include <cstdint>

// The instruction set the pixel loops use for their wide paths. Every level
// gives the same bits as the scalar formulas; a faster one is only chosen
// when the processor has it.
// Each level includes the ones below it; a loop with no form at one level
// takes the best form below it.
enum class BlitIsa : int32_t { Scalar = 0, Sse2 = 1, Avx2 = 2, Avx512 = 3 };

// The level in use: the best the processor offers, unless lowered.
BlitIsa GetBlitIsa();
// Uses at most `isa` (never more than the processor offers); returns the
// level now in use. Lets comparisons run every path on one machine.
BlitIsa SetBlitIsa(BlitIsa isa);
// The best level the processor offers.
BlitIsa GetBestBlitIsa();
