#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/base.h"

namespace platform {
class GlyphFont;
}

// A system font for the list views and the save-comment edit box: the face
// at a cell height and a half-width advance.
class CFont : public CBase {
public:
    CFont();
    ~CFont() override;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Replaces the font with the face (cut to 31 bytes) at that height, of
    // normal weight, or heavy when `bold`. False, holding none, when no face
    // can be made; width and height are kept on success only.
    bool Create(std::string_view face, bool bold, int32_t height, int32_t width = 0);
    void Delete();

    platform::GlyphFont* Get() const { return font_.get(); }
    const std::string& GetFace() const { return face_; }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }

    static constexpr size_t kMaxFaceBytes = 31;

private:
    std::unique_ptr<platform::GlyphFont> font_;
    std::string face_;
    int32_t width_ = 0;
    int32_t height_ = 0;
};
