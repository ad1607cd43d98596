#pragma once
#include <cstdint>

#include "sysui/gallery/cg_thumbnail.h"

// A scene list's cell: once the scene has been seen, every picture its row
// of SceneTable lists, seen or not; a scene without pictures stays locked.
class CReplayThumbnail : public CCGThumbnail {
public:
    CReplayThumbnail(int32_t cell, int32_t px, int32_t py);

    void Refresh() override;
};
