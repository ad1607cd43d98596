#pragma once
#include <array>
#include <cstdint>

#include "graphics/surface_manager.h"
#include "sysui/gallery/thumbnail.h"

// A picture list's cell: up to 32 small copies ("T_" + the picture's image
// name, extension "bmp") of the entry's seen pictures, shown in turn, each
// for 64 frames while a window of the cell's size travels along one side of
// it. A locked cell shows the placeholder; the user value is the number of
// pictures loaded.
class CCGThumbnail : public CThumbnail {
public:
    static constexpr int32_t kPictures = 32;
    static constexpr int32_t kPanFrames = 64;

    CCGThumbnail(int32_t cell, int32_t px, int32_t py);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    // The entry of the current list top, its pictures loaded anew.
    void Refresh() override;

    int32_t LoadedPictures() const { return userValue; }
    int32_t ShownPicture() const { return shown_; }
    int32_t PanTimer() const { return panTimer_; }
    int32_t PanPhase() const { return panPhase_; }
    const SharedSurface& Picture(int32_t i) const { return pictures_[static_cast<size_t>(i)]; }

    // The "T_" name of a picture of CGTable; empty outside the table.
    static std::string ThumbnailName(int32_t cg);

protected:
    // For a cell whose placeholder and frame are the rows at slot and
    // slot + 1 of GameDefinition.GalleryCellRows; the caller refreshes.
    CCGThumbnail(int32_t cell, int32_t px, int32_t py, int32_t slot);

    // The list mode (0 pictures, 2 scenes) the cell's index counts in.
    int32_t listMode_ = 0;

    void LoadPicture(int32_t cg);
    void ClearPictures();

private:
    std::array<SharedSurface, kPictures> pictures_;
    int32_t placeholder_ = -1;
    int32_t frame_ = -1;
    int32_t shown_ = 0;
    int32_t panTimer_ = 0;
    int32_t panPhase_ = 0;
};
