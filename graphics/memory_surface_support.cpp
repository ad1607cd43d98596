#include "graphics/memory_surface_support.h"

CMemorySurfaceSupport::CMemorySurfaceSupport(CSurface& viewed) : m_viewed(&viewed) {
    const bool locked = viewed.Lock();
    m_pixels = locked ? viewed.GetPixels() : nullptr;
    m_width = viewed.GetStoreWidth();
    m_pitch = m_width;
    m_height = viewed.GetStoreHeight();
    m_kind = viewed.GetKind();
    m_clip = viewed.GetClipRect();
}

CMemorySurfaceSupport::~CMemorySurfaceSupport() {
    m_viewed->Unlock();
    m_pixels = nullptr;
}
