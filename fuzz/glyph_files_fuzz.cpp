// The glyph-font and external-character readers on any bytes: opening,
// measuring and drawing stay inside the file and the target.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/file.h"
#include "graphics/memory_surface.h"
#include "text/gaiji_file.h"
#include "text/gfont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    CFile file;
    file.OpenView(bytes);
    GaijiBitmap gaiji;
    ReadGaiji(file, gaiji);

    CGFont font;
    if (!font.OpenBytes(bytes)) return 0;
    // Characters of every class, and the file's own last bytes as text.
    std::string text = " A\x7F\x01\xA0\xDF\x80\xFF\x81\x40\x9F\xFC\xE0\x40\xFC\xFC\x81\x42";
    text.append(reinterpret_cast<const char*>(data) + (size > 16 ? size - 16 : 0), size > 16 ? 16 : size);
    int32_t left, top, width, height;
    font.Measure(text, 3, left, top, width, height);
    font.Measure(text, -5, left, top, width, height);
    CMemorySurface target;
    target.Create(64, 32, 0);
    font.Draw(target, text, -4, -4, 0xFFFFFF, 1);
    font.Draw(target, text, 40, 20, 0x123456, -9);
    return 0;
}
