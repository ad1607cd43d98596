#pragma once
#include <string>
#include <vector>

namespace platform {

// One installed font family, described by what the engine's font choice asks
// of a face.
struct FontFamily {
    // Code page 932: the name in Japanese where the family has one.
    std::string name;
    // Every glyph is one cell wide, or two for the full-width characters.
    bool fixedPitch = false;
    // Covers the characters of Shift-JIS text.
    bool japanese = false;
    // Scalable outlines (TrueType or OpenType), which the glyph renderer
    // draws at any size.
    bool outline = false;
};

// The font families installed on the system.
class FontCatalog {
public:
    virtual ~FontCatalog() = default;
    // Each family once, ordered by name; families whose name code page 932
    // cannot hold are left out, since no setting could name them.
    virtual std::vector<FontFamily> ListFamilies() = 0;
};

// Until the system's catalogue is installed no family is known.
FontCatalog& GetFontCatalog();
void SetFontCatalog(FontCatalog* catalog);

}  // namespace platform
