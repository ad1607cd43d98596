#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/base.h"
#include "core/critical_section.h"
#include "text/gfont.h"

class CPack;

// The glyph-font cache: fonts shared by exact name with a reference count,
// created with the other resource managers at start-up and deleted at
// shutdown. It keeps every font until its last reference goes.
class CGFontManager : public CBase {
public:
    CGFontManager();
    ~CGFontManager() override;
    CGFontManager(const CGFontManager&) = delete;
    CGFontManager& operator=(const CGFontManager&) = delete;

    // One more reference to the named font, loaded from the archive index on
    // the first; null when it cannot be loaded.
    CGFont* Get(std::string_view name);
    CGFont* Create(CPack* pack, std::string_view name);
    // False for null or a font the cache does not hold.
    bool Release(CGFont* font);
    void Clear();
    size_t Count() const { return names_.size(); }

private:
    struct Entry {
        CGFont* font = nullptr;
        int32_t references = 0;
    };
    using NameTable = std::map<std::string, Entry, std::less<>>;

    CCriticalSectionDummy lock_;
    NameTable names_;
    std::map<const CGFont*, NameTable::iterator> fonts_;
};

inline CGFontManager* g_pGFontManager = nullptr;

// The glyph font of that name from the cache; empty when there is none or no
// cache. Dropping the pointer gives the reference back.
std::shared_ptr<CGFont> GetGFont(std::string_view name);
void ReleaseGFont(CGFont* font);
