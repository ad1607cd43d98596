// The zlib decoder of archive entries: a length of output, then the stream.
#include "core/zlib_decoder.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CZlib decoder;
    return FuzzDecoder(data, size, [&](auto... args) { decoder.Uncompress(args...); });
}
