#pragma once
#include "graphics/memory_surface.h"

// A memory view of another surface's locked pixels, through which a card
// surface runs the software loops. It locks the viewed surface when made and
// unlocks it when destroyed, so it lives only inside one operation; it never
// owns pixels. A view whose lock failed has no pixels and draws nothing.
class CMemorySurfaceSupport : public CMemorySurface {
public:
    explicit CMemorySurfaceSupport(CSurface& viewed);
    ~CMemorySurfaceSupport() override;
    CMemorySurfaceSupport(const CMemorySurfaceSupport&) = delete;
    CMemorySurfaceSupport& operator=(const CMemorySurfaceSupport&) = delete;

    // The view holds no pixels of its own to make or free.
    bool Create(int32_t, int32_t, uint32_t) override { return false; }
    void Release() override { m_pixels = nullptr; }

    CSurface& Viewed() const { return *m_viewed; }

private:
    CSurface* m_viewed;
};
