#include "graphics/memory_surface_support.h"

CMemorySurfaceSupport::CMemorySurfaceSupport(CSurface& viewed) : m_viewed(&viewed) {
    const bool locked = viewed.Lock();
    // A view that is drawn onto was touched by the drawing's caller.
    m_pixels = locked ? const_cast<Pixel32*>(viewed.PixelsToRead()) : nullptr;
    m_width = viewed.GetStoreWidth();
    // A card surface's locked rows may lie further apart than its width.
    m_pitch = locked && viewed.GetPitch() >= m_width ? viewed.GetPitch() : m_width;
    m_height = viewed.GetStoreHeight();
    m_kind = viewed.GetKind();
    m_clip = viewed.GetClipRect();
}

CMemorySurfaceSupport::~CMemorySurfaceSupport() {
    m_viewed->Unlock();
    m_pixels = nullptr;
}
