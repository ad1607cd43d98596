#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/base.h"
#include "graphics/raster_params.h"
#include "graphics/rect.h"
#include "graphics/surface_kind.h"
#include "scene/spm_records.h"

class CFile;
class CPack;
class CSurface;
class CSurfaceManager;

// One image of a sprite set, acquired from the surface cache when a part that
// uses it is first drawn, preloaded or hit-tested.
struct SpmImage {
    std::string name;
    CSurface* surface = nullptr;
    // The checkerboard copy of the interlaced form.
    CSurface* interlaced = nullptr;
    int32_t acquisitions = 0;
};

// A sprite set, the content of one ".spm" file: images, patterns (drawable
// cells made of rectangular parts cut from the images) and animation rows of
// timed frames naming patterns. Only the sprite-set cache makes them
// (GetAnime); nothing is decoded at load time.
//
// The file is outside input: counts stop at what the bytes left can hold, a
// file that ends early reads its missing fields as 0, pattern indices of
// frames that name no pattern become -1, image names that climb out of the
// game's folders load nothing, and parts whose image or source rectangle does
// not exist are neither drawn nor hit.
class CAnime : public CBase {
public:
    CAnime() = default;
    ~CAnime() override;
    CAnime(const CAnime&) = delete;
    CAnime& operator=(const CAnime&) = delete;

    // Releases what the set holds and reads the entry `name` through the
    // archive index (a disk path without one). False when it cannot be opened
    // or its header does not begin with "SPM". No image is loaded here.
    bool Load(CSurfaceManager* surfaceCache, CPack* pack, const std::string& name);
    // The file's records from the stream; the same checks as Load.
    bool Read(CFile& file);

    // --- Images ---------------------------------------------------------
    void AcquireImage(int32_t i);
    void EnsureImage(int32_t i);
    // Every image of pattern p; a negative p every image of every pattern.
    void PreloadPattern(int32_t p);
    // Gives every surface back to the cache and empties the set.
    void ReleaseImages();
    // Sets the interlaced flag and gives every loaded image a second,
    // uncached copy; the two lose the alpha of complementary checkerboards.
    void MakeInterlaced();

    // --- Accessors --------------------------------------------------------
    // An index without a pattern gives an empty pattern.
    const SpmPattern& GetSpmPattern(int32_t p) const;
    int32_t GetPatternCount() const { return static_cast<int32_t>(patterns_.size()); }
    int32_t GetAnimationCount() const { return static_cast<int32_t>(animations_.size()); }
    int32_t GetImageCount() const { return static_cast<int32_t>(images_.size()); }
    int32_t GetLayersPerFrame() const { return layersPerFrame_; }
    const std::vector<SpmAnimation>& GetAnimations() const { return animations_; }
    const std::vector<SpmImage>& GetImages() const { return images_; }
    const std::string& GetHeader() const { return header_; }
    const std::string& GetName() const { return name_; }

    int32_t GetPatternWidth(int32_t p) const { return GetSpmPattern(p).head.width; }
    int32_t GetPatternHeight(int32_t p) const { return GetSpmPattern(p).head.height; }
    // The hit rectangle (24-bit values) moved by (x, y).
    Rect GetPatternRect(int32_t p, int32_t x, int32_t y) const;
    bool PatternContains(int32_t p, int32_t px, int32_t py, int32_t x, int32_t y) const;
    // Slot 0 of the hit areas, when the pattern has slots and slot 0 is not
    // all zero.
    bool HasHitRect(int32_t p) const;
    bool GetHitRect(int32_t p, Rect& out) const;
    bool HitRectContains(int32_t p, int32_t px, int32_t py, int32_t x, int32_t y) const;
    // Whether a part's image pixel under the point has a non-zero alpha; the
    // mirror flags and destination sizes are not considered.
    bool HitTestPixels(int32_t p, int32_t px, int32_t py, int32_t x, int32_t y);

    // --- Animation rows ---------------------------------------------------
    // The layer-0 pattern of that frame; -1 outside the table.
    int32_t GetFramePattern(int32_t frame, int32_t row) const;
    int32_t GetAnimationHeight(int32_t row) const;
    // Sum of the frames' duration + 1; 0 for a row outside the table.
    int32_t GetAnimationLength(int32_t row) const;
    int32_t GetFrameAt(int32_t row, int32_t time) const;
    bool IsLastFrame(int32_t time, int32_t row) const;
    // Moves the time by delta, looping or holding at the last tick, and gives
    // the pattern shown then; -1, with time unchanged, for a row of length 0.
    int32_t AdvanceAnimation(int32_t delta, int32_t& time, int32_t row, bool loop) const;

    // --- The pattern draw family --------------------------------------------
    // Every member draws nothing for a pattern that does not exist. flags:
    // a mode value other than 0 replaces every part's mode and takes alpha as
    // its parameter; 0 keeps each part's mode with alpha x the part's alpha /
    // 256. The mirror bits of flags and of the pattern mirror the placement
    // of the parts; the parts' own mirror bits flip their pictures on top.
    void DrawPattern(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t flags, int32_t alpha);
    void DrawPatternPlain(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t flags, int32_t alpha);
    // zoomW and zoomH in 256ths; nothing for a size of 0 or less.
    void DrawPatternZoom(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW, int32_t zoomH,
                         int32_t flags, int32_t alpha);
    void DrawPatternZoomPlain(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW, int32_t zoomH,
                              int32_t flags, int32_t alpha);
    void DrawPatternRasterX(int32_t p, CSurface& target, int32_t x, int32_t y, const RasterParams& raster,
                            int32_t flags, int32_t alpha);
    void DrawPatternRasterXPlain(int32_t p, CSurface& target, int32_t x, int32_t y, const RasterParams& raster,
                                 int32_t flags, int32_t alpha);
    void DrawPatternRasterY(int32_t p, CSurface& target, int32_t x, int32_t y, const RasterParams& raster,
                            int32_t flags, int32_t alpha);
    void DrawPatternRasterYPlain(int32_t p, CSurface& target, int32_t x, int32_t y, const RasterParams& raster,
                                 int32_t flags, int32_t alpha);
    void DrawPatternRasterXZoom(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW, int32_t zoomH,
                                const RasterParams& raster, int32_t flags, int32_t alpha);
    void DrawPatternRasterXPlainZoom(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW,
                                     int32_t zoomH, const RasterParams& raster, int32_t flags, int32_t alpha);
    void DrawPatternRasterYZoom(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW, int32_t zoomH,
                                const RasterParams& raster, int32_t flags, int32_t alpha);
    void DrawPatternRasterYPlainZoom(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW,
                                     int32_t zoomH, const RasterParams& raster, int32_t flags, int32_t alpha);
    // Turned about the pattern origin; angles as CSurface::BltRotate takes
    // them.
    void DrawPatternRotate(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW, int32_t zoomH,
                           int32_t angleZ, int32_t angleY, int32_t angleX, int32_t flags, int32_t alpha);
    void DrawPatternRotatePlain(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW, int32_t zoomH,
                                int32_t angleZ, int32_t angleY, int32_t angleX, int32_t flags, int32_t alpha);
    // Inside the clip rectangle (relative to the origin) narrowed to the
    // pattern's hit rectangle and to the target's clip.
    void DrawPatternClipped(int32_t p, CSurface& target, int32_t x, int32_t y, const Rect& clip, int32_t flags,
                            int32_t alpha);
    void DrawPatternClippedPlain(int32_t p, CSurface& target, int32_t x, int32_t y, const Rect& clip,
                                 int32_t flags, int32_t alpha);

private:
    // How one part reaches the target: the surface routine of a member of
    // the draw family, given the part's source, its placed rectangle and its
    // mode and parameter.
    struct PartBlit;
    void DrawParts(int32_t p, CSurface& target, int32_t x, int32_t y, int32_t zoomW, int32_t zoomH, int32_t flags,
                   int32_t alpha, const PartBlit& blit);
    void DrawClipped(int32_t p, CSurface& target, int32_t x, int32_t y, const Rect& clip, int32_t flags,
                     int32_t alpha, bool plain);
    bool HasPattern(int32_t p) const { return p >= 0 && p < GetPatternCount(); }
    // The image of a part when it exists and the part's source rectangle
    // overlaps it, with that rectangle cut to the image in `inside`; null
    // otherwise. A cell cut a pixel too wide still shows what it has.
    CSurface* PartImage(const SpmPart& part, Rect& inside);

    CSurfaceManager* surfaceCache_ = nullptr;
    CPack* pack_ = nullptr;
    std::vector<SpmPattern> patterns_;
    std::vector<SpmAnimation> animations_;
    std::vector<SpmImage> images_;
    std::string prefix_;
    uint32_t loadFlags_ = SurfaceKind::Texture;
    int32_t layersPerFrame_ = 1;
    bool interlaced_ = false;
    std::string name_;
    std::string header_;
};
