/*
 * Reads a sprite set and answers for its pictures, hit rectangles and animation timing. Load works
 * out the folder of loose pictures, opens the file and hands it to Read, which fills the patterns,
 * the animation rows and the list of image names. Pictures come from the surface cache later, on
 * first need: PartImage goes through EnsureImage to AcquireImage. Parts name images and frames
 * name patterns by index, so ReleaseImages empties the three lists together. The timing methods
 * keep no clock; the caller owns the time and passes it in.
 */
#include "scene/anime.h"

#include <algorithm>
#include <climits>

#include "core/file.h"
#include "core/paths.h"
#include "graphics/surface.h"
#include "graphics/surface_manager.h"
#include "platform/text_encoding.h"
#include "scene/spm_file.h"

namespace {

// An image name of the file names a file inside the game's folders: no ".."
// step and no absolute path.
bool IsSafeImageName(std::string_view name) {
    if (name.empty() || name[0] == '\\' || name[0] == '/') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    size_t start = 0;
    // The loop runs one step past the last character so that the last piece is checked too: in
    // "a\.." the ".." is complete only at the end of the name.
    for (size_t i = 0; i <= name.size();) {
        // In code page 932 the second byte of a two-byte character can be 0x5C, the backslash, so
        // the walk goes by whole characters and takes only one-byte slashes as separators.
        const size_t length = i < name.size() ? platform::Cp932CharLength(name, i) : 1;
        const bool separator = i == name.size() || (length == 1 && (name[i] == '\\' || name[i] == '/'));
        if (separator) {
            if (name.substr(start, i - start) == "..") return false;
            start = i + 1;
        }
        i += length;
    }
    return true;
}

const SpmPattern kNoPattern{};

}  // namespace

// Surfaces go back through the cache pointer, so the cache must outlive a set that still holds
// some.
CAnime::~CAnime() { ReleaseImages(); }

bool CAnime::Load(CSurfaceManager* surfaceCache, CPack* pack, const std::string& name) {
    // Must come before the cache pointer changes: the surfaces belong to the cache that gave them.
    ReleaseImages();
    surfaceCache_ = surfaceCache;
    pack_ = pack;
    name_ = name;
    ToLowerName(name_);
    // A loose file's images lie in its folder. A one-letter folder gets its
    // backslash too, so "a\x.spm" finds "a\x.png", not "ax.png".
    prefix_.clear();
    if (!pack && GetDirectoryName(name, prefix_)) {
        if (prefix_.size() <= 1) {
            prefix_.push_back('\\');
        } else {
            AddTrailingBackslash(prefix_);
        }
    }
    CFile file;
    if (!file.OpenEntry(name, pack, true)) return false;
    return Read(file);
}

bool CAnime::Read(CFile& file) {
    ReleaseImages();
    SpmContent content;
    if (!ReadSpm(file, content)) {
        header_.clear();
        return false;
    }
    header_ = std::move(content.header);
    patterns_ = std::move(content.patterns);
    animations_ = std::move(content.animations);
    layersPerFrame_ = content.layersPerFrame;
    // A name that climbs out of the game's folders stays empty and loads
    // nothing; the check is on the name as stored, before the loose file's
    // folder goes in front.
    for (const std::string& name : content.imageNames) {
        // A refused name still takes its slot, since parts refer to images by their position in
        // this list.
        images_.push_back(SpmImage{IsSafeImageName(name) ? prefix_ + name : std::string()});
    }
    return true;
}

// --- Images ------------------------------------------------------------

void CAnime::AcquireImage(int32_t i) {
    if (i < 0 || i >= GetImageCount()) return;
    SpmImage& image = images_[static_cast<size_t>(i)];
    if (image.name.empty()) return;
    // However many parts acquire an image, the cache is asked for it once, which matches the
    // single Release of that surface in ReleaseImages.
    if (image.acquisitions == 0 && surfaceCache_) {
        image.surface = surfaceCache_->Get(pack_, image.name, loadFlags_);
    }
    // Only the step from 0 matters: a failed load is not asked for again.
    if (image.acquisitions < INT32_MAX) ++image.acquisitions;
    if (interlaced_) MakeInterlaced();
}

void CAnime::EnsureImage(int32_t i) {
    // The surface cache loads every picture at once, so there is never a
    // queued load to finish here.
    if (i >= 0 && i < GetImageCount() && !images_[static_cast<size_t>(i)].surface) AcquireImage(i);
}

void CAnime::PreloadPattern(int32_t p) {
    if (p < 0) {
        for (const SpmPattern& pattern : patterns_)
            for (const SpmPart& part : pattern.parts) AcquireImage(part.image);
        return;
    }
    if (!HasPattern(p)) return;
    for (const SpmPart& part : patterns_[static_cast<size_t>(p)].parts) AcquireImage(part.image);
}

// The interlaced flag and the cache pointer stay as they are, so a set that is read again gives
// its new images their checkerboard copies as they are acquired.
void CAnime::ReleaseImages() {
    for (SpmImage& image : images_) {
        if (surfaceCache_) {
            if (image.surface) surfaceCache_->Release(image.surface);
            if (image.interlaced) surfaceCache_->Release(image.interlaced);
        }
        image.surface = image.interlaced = nullptr;
    }
    images_.clear();
    patterns_.clear();
    animations_.clear();
}

void CAnime::MakeInterlaced() {
    // Set even when there is no cache or no loaded image yet, so that AcquireImage makes the
    // copies for whatever is loaded later.
    interlaced_ = true;
    if (!surfaceCache_) return;
    for (SpmImage& image : images_) {
        if (!image.surface || image.interlaced) continue;
        image.interlaced = surfaceCache_->Load(loadFlags_, pack_, image.name);
        if (!image.interlaced) continue;
        for (int parity = 0; parity < 2; ++parity) {
            CSurface& s = parity == 0 ? *image.surface : *image.interlaced;
            if (!s.Lock()) continue;
            for (int32_t py = 0; py < s.GetHeight(); ++py) {
                // With parity 0, row 0 clears pixels 0, 2, 4 and row 1 clears 1, 3, 5; parity 1
                // clears the others, so with both surfaces done each pixel keeps its alpha in
                // exactly one of them.
                for (int32_t px = (py + parity) % 2; px < s.GetWidth(); px += 2) {
                    s.SetPixel(px, py, s.GetPixel(px, py) & 0x00FFFFFFu);
                }
            }
            s.Unlock();
        }
    }
}

CSurface* CAnime::PartImage(const SpmPart& part, Rect& inside) {
    EnsureImage(part.image);
    if (part.image < 0 || part.image >= GetImageCount()) return nullptr;
    CSurface* s = images_[static_cast<size_t>(part.image)].surface;
    if (!s) return nullptr;
    inside = Rect{std::max(part.srcLeft, 0), std::max(part.srcTop, 0), std::min(part.srcRight, s->GetWidth()),
                  std::min(part.srcBottom, s->GetHeight())};
    return inside.left < inside.right && inside.top < inside.bottom ? s : nullptr;
}

// --- Accessors -----------------------------------------------------------

const SpmPattern& CAnime::GetSpmPattern(int32_t p) const {
    return HasPattern(p) ? patterns_[static_cast<size_t>(p)] : kNoPattern;
}

Rect CAnime::GetPatternRect(int32_t p, int32_t x, int32_t y) const {
    const SpmPatternHead& h = GetSpmPattern(p).head;
    const auto move = [](int32_t v, int32_t by) {
        return static_cast<int32_t>(static_cast<uint32_t>(Spm24(v)) + static_cast<uint32_t>(by));
    };
    return Rect{move(h.hitLeft, x), move(h.hitTop, y), move(h.hitRight, x), move(h.hitBottom, y)};
}

bool CAnime::PatternContains(int32_t p, int32_t px, int32_t py, int32_t x, int32_t y) const {
    if (!HasPattern(p)) return false;
    const SpmPatternHead& h = patterns_[static_cast<size_t>(p)].head;
    // In 64 bits, so that a position near the ends of the range cannot wrap
    // into a hit.
    const int64_t u = int64_t{px} - x, v = int64_t{py} - y;
    // Left and top edges count as inside, right and bottom do not: with hitLeft 10, hitRight 20
    // and x 100, px from 110 to 119 hits.
    return u >= Spm24(h.hitLeft) && u < Spm24(h.hitRight) && v >= Spm24(h.hitTop) && v < Spm24(h.hitBottom);
}

bool CAnime::HasHitRect(int32_t p) const {
    if (!HasPattern(p)) return false;
    const SpmPattern& pattern = patterns_[static_cast<size_t>(p)];
    if (pattern.areas.empty()) return false;
    const SpmHitArea& a = pattern.areas[0];
    return a.left != 0 || a.top != 0 || a.right != 0 || a.bottom != 0;
}

bool CAnime::GetHitRect(int32_t p, Rect& out) const {
    if (!HasHitRect(p)) return false;
    const SpmHitArea& a = patterns_[static_cast<size_t>(p)].areas[0];
    out = Rect{Spm24(a.left), Spm24(a.top), Spm24(a.right), Spm24(a.bottom)};
    return true;
}

bool CAnime::HitRectContains(int32_t p, int32_t px, int32_t py, int32_t x, int32_t y) const {
    Rect r;
    if (!GetHitRect(p, r)) return false;
    const int64_t u = int64_t{px} - x, v = int64_t{py} - y;
    return u >= r.left && u < r.right && v >= r.top && v < r.bottom;
}

bool CAnime::HitTestPixels(int32_t p, int32_t px, int32_t py, int32_t x, int32_t y) {
    if (!HasPattern(p)) return false;
    for (const SpmPart& part : patterns_[static_cast<size_t>(p)].parts) {
        Rect inside;
        CSurface* image = PartImage(part, inside);
        if (!image) continue;
        // Undoes the placement at normal size: with srcLeft 32, dstLeft -8 and x 100, the point px
        // 95 falls on source column 35.
        const int64_t u = int64_t{part.srcLeft} + px - x - part.dstLeft;
        const int64_t v = int64_t{part.srcTop} + py - y - part.dstTop;
        if (u < inside.left || u >= inside.right || v < inside.top || v >= inside.bottom) continue;
        if ((image->GetPixel(static_cast<int32_t>(u), static_cast<int32_t>(v)) >> 24) != 0) return true;
    }
    return false;
}

// --- Animation rows --------------------------------------------------------

int32_t CAnime::GetFramePattern(int32_t frame, int32_t row) const {
    if (row < 0 || row >= GetAnimationCount()) return -1;
    const std::vector<SpmFrame>& frames = animations_[static_cast<size_t>(row)].frames;
    if (frame < 0 || static_cast<size_t>(frame) >= frames.size()) return -1;
    const std::vector<int32_t>& layers = frames[static_cast<size_t>(frame)].patterns;
    return layers.empty() ? -1 : layers[0];
}

int32_t CAnime::GetAnimationHeight(int32_t row) const {
    const int32_t p = GetFramePattern(0, row);
    return HasPattern(p) ? patterns_[static_cast<size_t>(p)].head.height : 0;
}

int32_t CAnime::GetAnimationLength(int32_t row) const {
    return row >= 0 && row < GetAnimationCount() ? animations_[static_cast<size_t>(row)].length : 0;
}

// Compares the time with the running end of each frame: with frames of 3 and 2 ticks, times up to
// 2 give 0, and 3 or later gives 1. A missing or empty row also gives 0, so the result alone does
// not show that a frame exists.
int32_t CAnime::GetFrameAt(int32_t row, int32_t time) const {
    if (row < 0 || row >= GetAnimationCount()) return 0;
    const std::vector<SpmFrame>& frames = animations_[static_cast<size_t>(row)].frames;
    int64_t end = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        end += frames[i].Ticks();
        if (time < end) return static_cast<int32_t>(i);
    }
    return frames.empty() ? 0 : static_cast<int32_t>(frames.size() - 1);
}

// True on the final tick only, not for the whole last frame: with length 5 only time 4 qualifies,
// even if the last frame began at 3.
bool CAnime::IsLastFrame(int32_t time, int32_t row) const {
    return int64_t{time} == int64_t{GetAnimationLength(row)} - 1;
}

int32_t CAnime::AdvanceAnimation(int32_t delta, int32_t& time, int32_t row, bool loop) const {
    const int32_t length = GetAnimationLength(row);
    // Also catches a row outside the table, whose length is 0, so the modulo and the row access
    // below are valid.
    if (length == 0) return -1;
    int64_t t = int64_t{time} + delta;
    // At length 5, time 4 and delta 3 give 7: looping wraps it to 2, holding keeps it at 4.
    t = loop ? t % length : std::min<int64_t>(t, length - 1);
    time = static_cast<int32_t>(t);
    const std::vector<SpmFrame>& frames = animations_[static_cast<size_t>(row)].frames;
    size_t i = 0;
    // Stops at the last frame without subtracting its ticks, so the index stays within the row; an
    // empty row leaves 0, for which GetFramePattern gives -1.
    for (; i + 1 < frames.size(); ++i) {
        t -= frames[i].Ticks();
        if (t < 0) break;
    }
    return GetFramePattern(static_cast<int32_t>(i), row);
}
