/*
 * Holds one system font at a time, made by the platform's glyph outlines and released with the
 * object.
 */
#include "text/font.h"

#include "platform/glyph_outlines.h"

CFont::CFont() = default;
CFont::~CFont() { Delete(); }

bool CFont::Create(std::string_view face, bool bold, int32_t height, int32_t width) {
    Delete();
    platform::GlyphFontRequest request;
    request.face = std::string(face.substr(0, kMaxFaceBytes));
    request.height = height;
    request.width = width;
    request.weight = bold ? platform::kWeightHeavy : platform::kWeightNormal;
    font_ = platform::GetGlyphOutlines().CreateFont(request);
    if (!font_) return false;
    // Reached on success only, so after a failed Create the getters still report the last font
    // made.
    face_ = request.face;
    width_ = width;
    height_ = height;
    return true;
}

void CFont::Delete() { font_.reset(); }
