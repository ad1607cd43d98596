/*
 * Finds an installed Japanese font for a requested face and turns its characters into grey glyph
 * bitmaps, using fontconfig and FreeType. CreateFont maps the CP932 face name to a font file,
 * opens that file or takes the open one, and adds a size object for the new font; Render then
 * converts one character at a time. Fonts made from the same file share one FT_Face, so each sets
 * its size and transform on it again before loading a glyph. Matches and open faces are cached in
 * FreeTypeGlyphOutlines, which must outlive the fonts it makes.
 */
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/system_glyph_outlines.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

// The faces games name on Windows, by the style an installed Japanese face
// stands in for.
struct KnownFace {
    // Compared byte for byte with the requested name once that is in UTF-8, so full-width and
    // ASCII spellings need entries of their own.
    std::string_view windowsName;
    const char* family;
};
constexpr std::array kKnownFaces = {
    KnownFace{"ＭＳ ゴシック", "IPAGothic"},   KnownFace{"MS Gothic", "IPAGothic"},
    KnownFace{"ＭＳ Ｐゴシック", "IPAPGothic"}, KnownFace{"MS PGothic", "IPAPGothic"},
    KnownFace{"MS UI Gothic", "IPAPGothic"},  KnownFace{"メイリオ", "IPAPGothic"},
    KnownFace{"Meiryo", "IPAPGothic"},        KnownFace{"Meiryo UI", "IPAPGothic"},
    KnownFace{"游ゴシック", "IPAPGothic"},     KnownFace{"Yu Gothic", "IPAPGothic"},
    KnownFace{"ＭＳ 明朝", "IPAMincho"},       KnownFace{"MS Mincho", "IPAMincho"},
    KnownFace{"ＭＳ Ｐ明朝", "IPAPMincho"},     KnownFace{"MS PMincho", "IPAPMincho"},
    KnownFace{"游明朝", "IPAPMincho"},         KnownFace{"Yu Mincho", "IPAPMincho"},
};

struct MatchedFace {
    std::string file;
    int index = 0;
};

// A partial answer, such as the language with another territory, counts too: only
// FcLangDifferentLang is a refusal.
bool CoversJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

// The face fontconfig offers for a family with Japanese, scalable, of the
// weight; the family may be empty (any Japanese face).
bool MatchFace(const std::string& family, int32_t weight, MatchedFace& out) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    if (!family.empty()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    // The pattern keeps its own copy of the language set, so the set is freed as soon as it is
    // added.
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Fontconfig has its own weight scale: OpenType 400 becomes 80 and 700 becomes 200.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    // FcFontMatch expects both substitutions to have been made, the configuration's rules first
    // and then the defaults for what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* file = nullptr;
    // FcFontMatch returns the nearest font even when it misses part of the pattern, so Japanese
    // coverage is checked again on the result.
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && CoversJapanese(match);
    if (ok) {
        // The string belongs to the match, so it is copied before the match is destroyed.
        out.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &out.index) != FcResultMatch) out.index = 0;
    }
    FcPatternDestroy(match);
    return ok;
}

// The first code point of UTF-8 text; 0 for none.
char32_t FirstCodePoint(std::string_view utf8) {
    // The lead byte tells the length, and a missing continuation byte counts as zero bits rather
    // than being read past the end. For E3 81 82 the parts are 0x3000, 0x40 and 0x02, which make
    // U+3042.
    if (utf8.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(utf8[0]);
    auto cont = [&](size_t i) -> char32_t {
        return i < utf8.size() ? static_cast<unsigned char>(utf8[i]) & 0x3Fu : 0u;
    };
    if (b0 < 0x80) return b0;
    if (b0 < 0xE0) return (char32_t{b0 & 0x1Fu} << 6) | cont(1);
    if (b0 < 0xF0) return (char32_t{b0 & 0x0Fu} << 12) | (cont(1) << 6) | cont(2);
    return (char32_t{b0 & 0x07u} << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
}

class FreeTypeGlyphOutlines;

class FreeTypeGlyphFont final : public GlyphFont {
public:
    FreeTypeGlyphFont(FT_Face face, FT_Size size, bool embolden, FT_Fixed scaleX, GlyphFontMetrics metrics)
        : face_(face), size_(size), embolden_(embolden), scaleX_(scaleX), metrics_(metrics) {}
    // Needs the face to be still open, since closing a face frees its sizes as well.
    ~FreeTypeGlyphFont() override { FT_Done_Size(size_); }

    GlyphFontMetrics Metrics() override { return metrics_; }

    bool Render(uint32_t code, GlyphCoverage& out) override {
        // Cleared first, so a caller that reuses one GlyphCoverage does not see the last
        // character's advance after a failure.
        out = GlyphCoverage{};
        std::string bytes;
        // A code above 0xFF is a double-byte character with its lead byte on top: 0x82A0 becomes
        // the bytes 82 A0, which is U+3042.
        if (code > 0xFF) bytes.push_back(static_cast<char>(code >> 8));
        bytes.push_back(static_cast<char>(code & 0xFF));
        const char32_t c = FirstCodePoint(Cp932ToUtf8(bytes));
        // A question mark that did not come from a question mark is taken as a failed conversion,
        // so the caller hears of a missing character instead of drawing "?".
        if (c == 0 || (c == U'?' && bytes != "?")) return false;
        const FT_UInt index = FT_Get_Char_Index(face_, c);
        if (index == 0) return false;
        // Another font may have used the shared face since the last call, so both the size and the
        // transform are set each time.
        FT_Activate_Size(size_);
        // In 16.16 fixed point, where 0x10000 is 1: the glyph is stretched sideways and its height
        // stays as it is.
        FT_Matrix matrix{scaleX_, 0, 0, 0x10000};
        FT_Set_Transform(face_, &matrix, nullptr);
        if (FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP) != 0) return false;
        FT_GlyphSlot slot = face_->glyph;
        if (embolden_) FT_GlyphSlot_Embolden(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
        const FT_Bitmap& bitmap = slot->bitmap;
        // The advance is in 64ths of a pixel and is rounded to the nearest: 416 (6.5 pixels) gives
        // 7. It is set before the test for an empty bitmap, so a space returns false but still
        // reports its width.
        out.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
        if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
        out.blackBoxWidth = static_cast<int32_t>(bitmap.width);
        out.blackBoxHeight = static_cast<int32_t>(bitmap.rows);
        out.originX = slot->bitmap_left;
        out.originY = slot->bitmap_top;
        // Rows are padded to a multiple of four bytes, so a width of 13 has a pitch of 16; readers
        // must step by pitch and not by blackBoxWidth.
        out.pitch = (out.blackBoxWidth + 3) & ~3;
        out.levels.assign(static_cast<size_t>(out.pitch) * static_cast<size_t>(out.blackBoxHeight), 0);
        const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
        for (int32_t row = 0; row < out.blackBoxHeight; ++row) {
            const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            uint8_t* dst = out.levels.data() + static_cast<size_t>(row) * static_cast<size_t>(out.pitch);
            for (int32_t col = 0; col < out.blackBoxWidth; ++col) {
                // Rescales FreeType's greys to 0..64 with rounding: with 256 greys, 255 gives 64
                // and 128 gives 32.
                dst[col] = static_cast<uint8_t>((src[col] * 64 + levels / 2) / levels);
            }
        }
        return true;
    }

private:
    FT_Face face_;
    FT_Size size_;
    bool embolden_;
    FT_Fixed scaleX_;
    GlyphFontMetrics metrics_;
};

class FreeTypeGlyphOutlines final : public GlyphOutlines {
public:
    ~FreeTypeGlyphOutlines() override {
        // The faces are closed while the library that made them still exists.
        for (auto& [key, face] : faces_) FT_Done_Face(face);
        if (library_) FT_Done_FreeType(library_);
    }

    std::unique_ptr<GlyphFont> CreateFont(const GlyphFontRequest& request) override {
        if (request.height <= 0) return nullptr;
        const MatchedFace* matched = Match(request);
        if (!matched) return nullptr;
        FT_Face face = OpenFace(*matched);
        if (!face) return nullptr;
        FT_Size size = nullptr;
        // A size object for each font lets several heights share one open face.
        if (FT_New_Size(face, &size) != 0) return nullptr;
        FT_Activate_Size(size);
        // The height is the whole cell, ascent and descent, as Windows takes
        // a positive font height.
        FT_Size_RequestRec sizeRequest{FT_SIZE_REQUEST_TYPE_REAL_DIM, 0, request.height * 64, 0, 0};
        if (FT_Request_Size(face, &sizeRequest) != 0) {
            FT_Done_Size(size);
            return nullptr;
        }
        GlyphFontMetrics metrics;
        // The ascent is rounded and the descent takes the rest, so the two always add up to the
        // requested height: an ascender of 730 at height 13 gives 11 and 2.
        metrics.ascent = static_cast<int32_t>((face->size->metrics.ascender + 32) >> 6);
        metrics.descent = request.height - metrics.ascent;
        // The width is the advance of a half-width character; the face is
        // stretched sideways to it.
        FT_Fixed scaleX = 0x10000;
        // Render may have left another font's stretch on the shared face, which would distort the
        // advance measured next.
        FT_Set_Transform(face, nullptr, nullptr);
        const FT_UInt zero = FT_Get_Char_Index(face, U'0');
        // With no width asked for, or no usable "0" in the face, the scale stays at 1.
        if (request.width > 0 && zero != 0 && FT_Load_Glyph(face, zero, FT_LOAD_NO_BITMAP) == 0 &&
            face->glyph->advance.x > 0) {
            // A width of 8 over an advance of 640 (10 pixels) gives 52428, about 0.8. The product
            // is taken in 64 bits because a width of 512 already reaches 2^31.
            scaleX = static_cast<FT_Fixed>((int64_t{request.width} * 64 * 0x10000) / face->glyph->advance.x);
        }
        // Fontconfig reports the weight it asked for when it would embolden
        // a face itself; the file's own style says whether it is bold.
        const bool embolden = request.weight >= 600 && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
        // The font owns the size from here on; the face stays with faces_.
        return std::make_unique<FreeTypeGlyphFont>(face, size, embolden, scaleX, metrics);
    }

private:
    const MatchedFace* Match(const GlyphFontRequest& request) {
        // Weights are cached only as bold or not, so 400 and 500 share whichever match was made
        // first.
        const auto key = std::make_pair(request.face, request.weight >= 600);
        auto found = matches_.find(key);
        // A failed search is cached too, as an empty optional, and is not repeated.
        if (found != matches_.end()) return found->second ? &*found->second : nullptr;
        std::optional<MatchedFace> result;
        if (FcInit()) {
            std::string family = Cp932ToUtf8(request.face);
            for (const KnownFace& known : kKnownFaces) {
                if (known.windowsName == family) family = known.family;
            }
            MatchedFace face;
            // When the named family leads to no Japanese face, any Japanese face will do;
            // MatchFace leaves its output alone when it fails.
            if (MatchFace(family, request.weight, face) || MatchFace("", request.weight, face)) result = face;
        }
        auto& slot = matches_[key];
        slot = result;
        // The pointer stays good after later insertions, because std::map does not move its
        // elements.
        return slot ? &*slot : nullptr;
    }

    FT_Face OpenFace(const MatchedFace& matched) {
        // FreeType is started when the first face is opened.
        if (!library_ && FT_Init_FreeType(&library_) != 0) return nullptr;
        const auto key = std::make_pair(matched.file, matched.index);
        auto found = faces_.find(key);
        if (found != faces_.end()) return found->second;
        FT_Face face = nullptr;
        if (FT_New_Face(library_, matched.file.c_str(), matched.index, &face) != 0) return nullptr;
        // Only opened faces are kept, so a file that failed is tried again on the next request.
        faces_[key] = face;
        return face;
    }

    FT_Library library_ = nullptr;
    std::map<std::pair<std::string, bool>, std::optional<MatchedFace>> matches_;
    std::map<std::pair<std::string, int>, FT_Face> faces_;
};

}  // namespace

GlyphOutlines& SystemGlyphOutlines() {
    // Never destroyed: fonts made from it may be held by caches that are
    // destroyed after it at exit.
    static FreeTypeGlyphOutlines* const outlines = new FreeTypeGlyphOutlines();
    return *outlines;
}

}  // namespace platform
