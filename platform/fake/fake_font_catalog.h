#pragma once
#include <vector>

#include "platform/font_catalog.h"

namespace platform {

// Lists the families the test gives, as they are.
class FakeFontCatalog final : public FontCatalog {
public:
    std::vector<FontFamily> ListFamilies() override {
        ++listings;
        return families;
    }

    std::vector<FontFamily> families;
    int listings = 0;
};

class ScopedFakeFontCatalog {
public:
    ScopedFakeFontCatalog() { SetFontCatalog(&catalog_); }
    ~ScopedFakeFontCatalog() { SetFontCatalog(nullptr); }
    FakeFontCatalog& operator*() { return catalog_; }
    FakeFontCatalog* operator->() { return &catalog_; }

private:
    FakeFontCatalog catalog_;
};

}  // namespace platform
