#pragma once
#include <cstdint>
#include <memory>

#include "sysui/gallery/thumbnail.h"

class CAnime;

// A music list's cell: the piece's title once it has been heard, from the
// title sprite set (GameDefinition.GallerySprites [0]), or from the playing
// set ([1]) while that piece is the music playing.
class CBGMThumbnail : public CThumbnail {
public:
    CBGMThumbnail(int32_t cell, int32_t px, int32_t py);

    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Refresh() override;

    int32_t BgmNumber() const { return bgm_; }
    // The piece is the music playing now.
    bool IsPlaying() const;

private:
    std::shared_ptr<CAnime> titles_;
    std::shared_ptr<CAnime> playing_;
    int32_t cellPattern_ = -1;
    int32_t bgm_ = -1;
    int32_t title_ = -1;
};
