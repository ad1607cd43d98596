#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message_box.h"

namespace platform::sdl {

// Lays out and draws a message box (icon, wrapped text, a row of buttons)
// into 0xAARRGGBB pixels with a Japanese-capable outline font, so a box
// reads correctly on an X server that has no CJK fonts of its own.
class MessageBoxPainter {
public:
    MessageBoxPainter();
    ~MessageBoxPainter();
    MessageBoxPainter(const MessageBoxPainter&) = delete;
    MessageBoxPainter& operator=(const MessageBoxPainter&) = delete;

    // Finds and loads the font (IPA Gothic first, then any Japanese face).
    bool Open();
    const std::string& FontFile() const { return fontFile_; }
    const std::string& FontFamily() const { return fontFamily_; }
    // Whether the font draws this character (rather than a missing-glyph box).
    bool HasGlyph(char32_t c) const;

    // Text is UTF-8; lines break at line feeds and wherever a line would pass
    // maxTextWidth pixels.
    void Layout(std::string_view utf8, MessageBoxButtons buttons, MessageBoxIcon icon, int32_t maxTextWidth);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t ButtonCount() const { return static_cast<int32_t>(buttons_.size()); }
    MessageBoxResult ButtonResult(int32_t index) const { return buttons_[static_cast<size_t>(index)].result; }
    // The button under a point of the box, or -1.
    int32_t ButtonAt(int32_t x, int32_t y) const;

    // Draws the laid-out box with one button focused (framed) and one pressed
    // (-1 for none).
    void Paint(int32_t focused, int32_t pressed, std::vector<uint32_t>& pixels) const;

private:
    struct Button {
        MessageBoxResult result;
        std::u32string label;
        int32_t x, y, w, h;
    };
    struct Face;

    int32_t TextWidth(std::u32string_view text) const;
    void DrawText(std::vector<uint32_t>& pixels, std::u32string_view text, int32_t x, int32_t baseline,
                  uint32_t colour) const;
    void DrawIcon(std::vector<uint32_t>& pixels) const;
    void FillRect(std::vector<uint32_t>& pixels, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) const;

    std::unique_ptr<Face> face_;
    std::string fontFile_, fontFamily_;
    std::vector<std::u32string> lines_;
    std::vector<Button> buttons_;
    MessageBoxIcon icon_ = MessageBoxIcon::None;
    int32_t width_ = 0, height_ = 0;
    int32_t textX_ = 0, textY_ = 0;
};

}  // namespace platform::sdl
