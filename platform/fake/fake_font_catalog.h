#pragma once
#include <vector>

#include "platform/font_catalog.h"
#include "platform/fake/scoped_fake.h"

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

using ScopedFakeFontCatalog = ScopedFake<FakeFontCatalog, &SetFontCatalog>;

}  // namespace platform
