/*
 * Shares one font object per name and counts its users. names_ holds the font and its count,
 * fonts_ leads from the font's address back to that entry, and the two change together under the
 * lock. GetGFont wraps a counted reference in a shared pointer whose deleter hands it back through
 * Release.
 */
#include "text/gfont_manager.h"

#include "core/pack.h"

CGFontManager::CGFontManager() { Clear(); }
CGFontManager::~CGFontManager() { Clear(); }

CGFont* CGFontManager::Get(std::string_view name) {
    lock_.Lock();
    CGFont* font = nullptr;
    auto found = names_.find(name);
    if (found != names_.end()) {
        ++found->second.references;
        font = found->second.font;
    } else {
        font = Create(g_pPack, name);
    }
    lock_.Unlock();
    return font;
}

// Get calls this with the lock held. A font that fails to open is not entered, so the next request
// tries again.
CGFont* CGFontManager::Create(CPack* pack, std::string_view name) {
    auto font = std::make_unique<CGFont>();
    if (!font->Open(pack, name)) return nullptr;
    auto [position, added] = names_.emplace(std::string(name), Entry{font.get(), 1});
    if (!added) return nullptr;
    fonts_[font.get()] = position;
    return font.release();
}

bool CGFontManager::Release(CGFont* font) {
    if (!font) return false;
    lock_.Lock();
    auto found = fonts_.find(font);
    const bool held = found != fonts_.end();
    if (held && --found->second->second.references <= 0) {
        // found holds the position in names_, so it must be used before its own entry is erased.
        names_.erase(found->second);
        fonts_.erase(found);
        delete font;
    }
    lock_.Unlock();
    return held;
}

// Deletes the fonts whatever their counts. A later Release of such a pointer finds no entry and
// returns false without touching it.
void CGFontManager::Clear() {
    lock_.Lock();
    for (auto& [name, entry] : names_) delete entry.font;
    names_.clear();
    fonts_.clear();
    lock_.Unlock();
}

void ReleaseGFont(CGFont* font) {
    if (g_pGFontManager) g_pGFontManager->Release(font);
}

std::shared_ptr<CGFont> GetGFont(std::string_view name) {
    if (!g_pGFontManager) return {};
    CGFont* font = g_pGFontManager->Get(name);
    if (!font) return {};
    return std::shared_ptr<CGFont>(font, &ReleaseGFont);
}
