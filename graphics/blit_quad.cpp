/*
 * Gives each thread its own row-index buffer, reused between calls.
 */
#include "graphics/blit_quad.h"

std::vector<int32_t>& QuadRowIndexBuffer() {
    thread_local std::vector<int32_t> buffer;
    return buffer;
}
