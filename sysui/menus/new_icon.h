#pragma once
#include <cstdint>

#include "scene/object.h"

// The mark of the newest save over its slot: it fades in, bobs up and down
// and fades out when closed. Its cell is the frame of the new-mark row.
class CNewIcon : public CObject {
public:
    CNewIcon(CObject* slot, int32_t frame);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;

    CObject* Slot() const { return link.Get(); }
    int32_t Frame() const { return frame_; }

private:
    int32_t frame_;
    int32_t bob_ = 0;
};
