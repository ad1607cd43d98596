#pragma once
#include <cstdint>
#include <memory>

#include "sysui/gallery/thumbnail.h"

class CAnime;

// An event list's cell: once the event has been seen, its title (row of
// the event in GameDefinition.GallerySprites [2]) and the icon of its first
// character ([3]); while it has the focus its balloon tells of the event.
class CEventThumbnail : public CThumbnail {
public:
    CEventThumbnail(int32_t cell, int32_t px, int32_t py);

    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Refresh() override;
    void Activate() override;
    void ClearHighlight() override;

    int32_t EventNumber() const { return event_; }

private:
    // The balloon of an unlocked, highlighted cell, below it in the top half
    // of the screen and above it in the bottom half.
    void ShowBalloon();

    std::shared_ptr<CAnime> titles_;
    std::shared_ptr<CAnime> icons_;
    int32_t cellPattern_ = -1;
    int32_t event_ = -1;
    int32_t iconRow_ = -1;
    int32_t title_ = -1;
    int32_t icon_ = -1;
};
