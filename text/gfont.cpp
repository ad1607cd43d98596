#include "text/gfont.h"

void CGFont::Measure(std::string_view, int32_t, int32_t& left, int32_t& top, int32_t& width,
                     int32_t& height) const {
    left = top = width = height = 0;
}

void CGFont::Draw(CSurface&, std::string_view, int32_t, int32_t, uint32_t, int32_t) const {}
