// The LZSS decoder of archive entries: a length of output, then the stream.
#include "core/slide.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSlide decoder;
    return FuzzDecoder(data, size, [&](auto... args) { decoder.Decode(args...); });
}
