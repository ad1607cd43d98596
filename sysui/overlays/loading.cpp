/*
 * Plays one sprite row in a loop over a plain ground, from pictures prepared in advance. The
 * constructor walks the row's frames and CellOfPattern draws each distinct pattern once into a
 * pixel copy, as far as the budget goes. After that Update turns the play time into a frame, Show
 * records its picture, and Draw copies that picture without going back to the sheet.
 */
#include "sysui/overlays/loading.h"

#include <algorithm>

#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/surface_kind.h"
#include "scene/anime.h"

CLoading::CLoading(CAnime* sheet, int32_t row, int32_t screenWidth, int32_t screenHeight, Pixel32 ground)
    : ground_(ground) {
    width = std::max(screenWidth, 0);
    height = std::max(screenHeight, 0);
    cell = -1;
    if (!sheet || row < 0 || row >= sheet->GetAnimationCount()) return;
    const SpmAnimation& animation = sheet->GetAnimations()[static_cast<size_t>(row)];
    length_ = animation.length;
    int64_t budget = kMaxCellScreens * width * height;
    frames_.reserve(animation.frames.size());
    for (const SpmFrame& f : animation.frames) {
        const int32_t pattern = f.patterns.empty() ? -1 : f.patterns[0];
        frames_.push_back(Frame{f.Ticks(), pattern, CellOfPattern(*sheet, pattern, budget)});
    }
    if (!frames_.empty()) Show(0);
}

int32_t CLoading::CellOfPattern(CAnime& sheet, int32_t pattern, int64_t& budget) {
    if (pattern < 0 || pattern >= sheet.GetPatternCount()) return -1;
    if (const auto found = cellOfPattern_.find(pattern); found != cellOfPattern_.end()) return found->second;
    // The entry is set to -1 before anything can fail, so a pattern that cannot be kept is not
    // tried again by later frames naming it. The reference stays good because a map does not move
    // its entries.
    int32_t& index = cellOfPattern_[pattern];
    index = -1;
    // The cell's bottom-right corner lies on the screen's; a part placed
    // outside the cell is not kept.
    const int64_t cellWidth = sheet.GetPatternWidth(pattern), cellHeight = sheet.GetPatternHeight(pattern);
    if (cellWidth <= 0 || cellHeight <= 0 || width <= 0 || height <= 0) return -1;
    // On a screen 800 wide, a cell 200 wide gives left 600 and is drawn at 0; a cell 1000 wide
    // gives left 0 and is drawn at -200, which cuts off its left 200 columns.
    const auto left = static_cast<int32_t>(std::max<int64_t>(0, width - cellWidth));
    const auto top = static_cast<int32_t>(std::max<int64_t>(0, height - cellHeight));
    const int64_t pixels = int64_t{width - left} * (height - top);
    if (pixels > budget) return -1;
    CMemorySurface picture;
    if (!picture.Create(width - left, height - top, SurfaceKind::Texture)) return -1;
    budget -= pixels;
    picture.Clear(ground_);
    sheet.DrawPattern(pattern, picture, static_cast<int32_t>(width - cellWidth - left),
                      static_cast<int32_t>(height - cellHeight - top), static_cast<int32_t>(DrawMode::Copy), 256);
    Cell& c = cells_.emplace_back();
    c.pattern = pattern;
    c.place = Rect{left, top, width, height};
    c.pixels.resize(static_cast<size_t>(pixels));
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        const Pixel32* from = picture.GetPixels() + static_cast<size_t>(y) * picture.GetPitch();
        std::copy_n(from, picture.GetWidth(), c.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.GetWidth());
    }
    index = static_cast<int32_t>(cells_.size() - 1);
    return index;
}

void CLoading::Show(size_t frame) {
    cell = frames_[frame].pattern;
    shown_ = frames_[frame].cell;
}

void CLoading::Update() {
    // A row of no length shows nothing and keeps its time.
    if (length_ <= 0 || frames_.empty()) {
        cell = shown_ = -1;
        return;
    }
    int64_t t = (int64_t{patternTime} + 1) % length_;
    patternTime = static_cast<int32_t>(t);
    size_t i = 0;
    // The last frame is never subtracted, so it takes whatever time remains. With ticks 3 and 5
    // and length 8, time 3 leaves 0, which is not below zero, and the second frame shows.
    for (; i + 1 < frames_.size(); ++i) {
        t -= frames_[i].ticks;
        if (t < 0) break;
    }
    Show(i);
}

void CLoading::Draw(CSurface& target, int32_t, int32_t) {
    Pixel32* pixels = target.GetPixels();
    // The kept rectangles were worked out for this one size, so a target of another size is left
    // untouched.
    if (!pixels || target.GetWidth() != width || target.GetHeight() != height) return;
    const int32_t pitch = target.GetPitch();
    for (int32_t y = 0; y < height; ++y) std::fill_n(pixels + static_cast<size_t>(y) * pitch, width, ground_);
    if (shown_ < 0) return;
    const Cell& c = cells_[static_cast<size_t>(shown_)];
    const int32_t w = c.place.right - c.place.left;
    for (int32_t y = c.place.top; y < c.place.bottom; ++y) {
        std::copy_n(c.pixels.begin() + static_cast<ptrdiff_t>(y - c.place.top) * w, w,
                    pixels + static_cast<size_t>(y) * pitch + c.place.left);
    }
}
