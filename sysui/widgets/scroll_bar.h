#pragma once
#include <cstdint>

#include "graphics/rect.h"
#include "graphics/surface_manager.h"
#include "sysui/widgets/button.h"

// The vertical scroll bar of the menus' lists, at the right edge over the
// list area: a track and a thumb whose height is the page's share of the
// list (at least GameDefinition.ScrollThumbMinHeight) and whose place is the
// first shown item's. It slides in from the edge while it fades in, and is
// the live button of SystemButtonId::ScrollTrack; its arrows are buttons of
// their own with the bar as their parent. It shows no focus.
class CScrollBar : public CButton {
public:
    // total items (at least 1), the first shown and how many a page shows.
    CScrollBar(int32_t total, int32_t position, int32_t page);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    // Fades out and goes; the focus goes with it.
    void Close() override;
    // Paints the thumb's picture from its rows.
    void Refresh() override;
    bool HitTest(int32_t px, int32_t py) override;

    // The first shown item, held to 0 ... total - page; the thumb follows at
    // the next update.
    void SetPosition(int32_t p);

    int32_t Total() const { return total_; }
    int32_t Position() const { return position_; }
    int32_t Page() const { return page_; }
    int32_t ThumbHeight() const { return thumbHeight_; }
    const Rect& Track() const { return track_; }
    const Rect& Thumb() const { return thumb_; }
    // 1 when y lies below the thumb, else 2.
    int32_t ThumbSide(int32_t py) const { return py >= thumb_.bottom ? 1 : 2; }

    // The thumb's height for a list: the page's share of the track, at least
    // minHeight.
    static int32_t ThumbHeightFor(int32_t total, int32_t page, int32_t trackHeight, int32_t minHeight);
    // The thumb's top below the track's top.
    static int32_t ThumbOffsetFor(int32_t total, int32_t position, int32_t page, int32_t trackHeight,
                                  int32_t thumbHeight);

private:
    SharedSurface thumbImage_;
    Rect track_{};
    Rect thumb_{};
    int32_t total_ = 1;
    int32_t position_ = 0;
    int32_t page_ = 0;
    int32_t thumbHeight_ = 0;
};
