/*
 * Keeps the current font catalogue behind a pointer that is never null: setting null brings back a
 * fallback that lists no families.
 */
#include "platform/font_catalog.h"

namespace platform {
namespace {

class NoFontCatalog final : public FontCatalog {
public:
    std::vector<FontFamily> ListFamilies() override { return {}; }
};

NoFontCatalog g_noFontCatalog;
FontCatalog* g_fontCatalog = &g_noFontCatalog;

}  // namespace

FontCatalog& GetFontCatalog() { return *g_fontCatalog; }
void SetFontCatalog(FontCatalog* catalog) { g_fontCatalog = catalog ? catalog : &g_noFontCatalog; }

}  // namespace platform
