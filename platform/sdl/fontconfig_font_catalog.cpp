#include "platform/sdl/fontconfig_font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

namespace platform::sdl {
namespace {

bool IsJapaneseTag(const FcChar8* tag) {
    const std::string_view t = reinterpret_cast<const char*>(tag);
    return t == "ja" || t.starts_with("ja-") || t.starts_with("ja_");
}

// The family's name in Japanese when it has one, the way the desktop of a
// Japanese system lists it; else its first name.
std::string FamilyName(FcPattern* font) {
    FcChar8* first = nullptr;
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        if (!first) first = name;
        FcChar8* lang = nullptr;
        if (FcPatternGetString(font, FC_FAMILYLANG, n, &lang) == FcResultMatch &&
            IsJapaneseTag(lang)) {
            return reinterpret_cast<const char*>(name);
        }
    }
    return first ? reinterpret_cast<const char*>(first) : "";
}

// Dual-width faces (half-width Latin, full-width kana and kanji) are the
// fixed-pitch Japanese faces; mono and character-cell faces are fixed too.
bool IsFixedPitch(FcPattern* font) {
    int spacing = FC_PROPORTIONAL;
    return FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch &&
           spacing >= FC_DUAL;
}

bool CoversJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

bool HasOutlines(FcPattern* font) {
    FcBool outline = FcFalse;
    FcChar8* format = nullptr;
    if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) return false;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) return false;
    const std::string_view f = reinterpret_cast<const char*>(format);
    return f == "TrueType" || f == "CFF";
}

}  // namespace

std::vector<FontFamily> FontconfigFontCatalog::ListFamilies() {
    std::vector<FontFamily> out;
    if (!FcInit()) return out;
    FcPattern* all = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_SPACING, FC_LANG,
                                            FC_OUTLINE, FC_FONTFORMAT, nullptr);
    FcFontSet* fonts = (all && objects) ? FcFontList(nullptr, all, objects) : nullptr;
    // The styles of one family come one by one; the family is what any of
    // them offers.
    std::map<std::string, FontFamily> families;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        const std::string utf8 = FamilyName(font);
        if (utf8.empty()) continue;
        std::string cp932 = Utf8ToCp932(utf8);
        if (Cp932ToUtf8(cp932) != utf8) continue;
        FontFamily& family = families[cp932];
        family.name = std::move(cp932);
        family.fixedPitch = family.fixedPitch || IsFixedPitch(font);
        family.japanese = family.japanese || CoversJapanese(font);
        family.outline = family.outline || HasOutlines(font);
    }
    if (fonts) FcFontSetDestroy(fonts);
    if (objects) FcObjectSetDestroy(objects);
    if (all) FcPatternDestroy(all);
    out.reserve(families.size());
    for (auto& [name, family] : families) out.push_back(std::move(family));
    return out;
}

}  // namespace platform::sdl
