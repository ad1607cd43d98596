// The Huffman decoder of archive entries and entry tables: a length of
// output, then the coded stream.
#include "core/huffman.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CHuffman decoder;
    return FuzzDecoder(data, size, [&](auto... args) { decoder.Decode(args...); });
}
