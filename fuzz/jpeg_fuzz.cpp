// JPEG pictures through the engine's picture reader.
#include "image_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzImage(data, size, "\xFF\xD8");
}
