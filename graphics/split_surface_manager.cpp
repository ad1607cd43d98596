/*
 * Owns split surfaces and counts their users. Two tables work together: m_names owns the entries
 * by name, and m_surfaces leads from a raw pointer to its entry, so both must change together. Get
 * looks a name up and falls back to Load; loaded and blank surfaces alike enter through Register
 * with one reference and leave through Release or Clear. The free functions at the end wrap this
 * in shared pointers.
 */
#include "graphics/split_surface_manager.h"

#include "core/pack.h"
#include "graphics/scoped_lock.h"
#include "graphics/split_surface.h"
#include "graphics/surface_kind.h"

CSplitSurfaceManager* g_pSplitSurfaceManager = nullptr;

CSplitSurfaceManager::CSplitSurfaceManager(CSurfaceManager* tileManager)
    : m_tileManager(tileManager) {}

CSplitSurfaceManager::~CSplitSurfaceManager() {
    Shutdown();
}

CSplitSurface* CSplitSurfaceManager::Register(std::unique_ptr<CSplitSurface> surface,
                                              const std::string& name) {
    ScopedLock lock(m_lock);
    CSplitSurface* raw = surface.get();
    Entry entry;
    entry.surface = std::move(surface);
    entry.name = name;
    entry.references = 1;
    // The inner emplace runs first and yields the iterator that m_surfaces stores. A multimap
    // keeps its iterators valid through other inserts and erases, and puts equal names in order of
    // insertion.
    m_surfaces.emplace(raw, m_names.emplace(name, std::move(entry)));
    return raw;
}

CSplitSurface* CSplitSurfaceManager::Get(CPack* pack, const std::string& name, uint32_t flags) {
    // The empty name holds the blank split surfaces, which are never shared.
    if (name.empty()) return nullptr;
    {
        ScopedLock lock(m_lock);
        // Load may have made several copies of a name; the oldest is shared.
        const auto position = m_names.lower_bound(name);
        // lower_bound gives the first entry not below the name, so equality must still be tested.
        // The key is the name exactly as the caller passed it.
        if (position != m_names.end() && position->first == name) {
            ++position->second.references;
            return position->second.surface.get();
        }
    }
    return Load(pack, name, flags);
}

CSplitSurface* CSplitSurfaceManager::GetFile(const std::string& path, uint32_t flags) {
    return Get(nullptr, path, flags);
}

CSplitSurface* CSplitSurfaceManager::Load(CPack* pack, const std::string& name, uint32_t flags) {
    if (name.empty()) return nullptr;
    auto surface = std::make_unique<CSplitSurface>();
    // The HalfSize bit is removed before the flags reach the tiles; the other bits pass unchanged.
    if (!surface->LoadFromPack(m_tileManager, pack, name, m_tileWidth, m_tileHeight,
                               flags & ~SurfaceKind::HalfSize))
        return nullptr;
    return Register(std::move(surface), name);
}

CSplitSurface* CSplitSurfaceManager::LoadFile(const std::string& path, uint32_t flags) {
    return Load(nullptr, path, flags);
}

CSplitSurface* CSplitSurfaceManager::CreateBlank(int32_t width, int32_t height, uint32_t flags) {
    auto surface = std::make_unique<CSplitSurface>();
    if (!surface->Create(m_tileManager, width, height, m_tileWidth, m_tileHeight,
                         flags & ~SurfaceKind::HalfSize))
        return nullptr;
    return Register(std::move(surface), std::string());
}

CSplitSurface* CSplitSurfaceManager::LoadResource(int32_t resourceId, uint32_t flags) {
    auto surface = std::make_unique<CSplitSurface>();
    if (!surface->LoadResource(m_tileManager, resourceId, m_tileWidth, m_tileHeight,
                               flags & ~SurfaceKind::HalfSize))
        return nullptr;
    return Register(std::move(surface), std::string());
}

CSplitSurface* CSplitSurfaceManager::GetResource(int32_t resourceId, uint32_t flags) {
    return LoadResource(resourceId, flags);
}

bool CSplitSurfaceManager::Init(CSurfaceManager* tileManager, int32_t tileWidth,
                                int32_t tileHeight) {
    // Surfaces made with the earlier cache and tile size are destroyed first, so pointers handed
    // out before this call must no longer be used.
    Shutdown();
    m_tileManager = tileManager;
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;
    return true;
}

void CSplitSurfaceManager::Shutdown() {
    Clear();
}

bool CSplitSurfaceManager::Release(CSplitSurface* surface) {
    ScopedLock lock(m_lock);
    if (!surface) return false;
    // The pointer is only compared as a key, not followed, so one the cache does not hold is
    // simply refused.
    const auto found = m_surfaces.find(surface);
    if (found == m_surfaces.end()) return false;
    // Copied out because erasing found destroys the iterator stored in it. Erasing the name entry
    // then destroys the surface, whose destructor gives its tiles back.
    const NameTable::iterator position = found->second;
    if (--position->second.references > 0) return true;
    m_surfaces.erase(found);
    m_names.erase(position);
    return true;
}

void CSplitSurfaceManager::Clear() {
    ScopedLock lock(m_lock);
    // Goes first because its values are iterators into m_names; clearing m_names is what destroys
    // the surfaces, whatever their reference counts.
    m_surfaces.clear();
    m_names.clear();
}

int32_t CSplitSurfaceManager::GetReferenceCount(const CSplitSurface* surface) const {
    const auto found = m_surfaces.find(surface);
    return found == m_surfaces.end() ? -1 : found->second->second.references;
}

// A shared pointer built from null with a deleter still calls that deleter, so null must be
// accepted here. The test of the global covers pointers that outlive the manager.
void ReleaseSharedSplitSurface(CSplitSurface* surface) {
    if (surface && g_pSplitSurfaceManager) g_pSplitSurfaceManager->Release(surface);
}

SharedSplitSurface LoadSharedSplitSurface(const std::string& name) {
    CSplitSurface* surface = g_pSplitSurfaceManager
                                 ? g_pSplitSurfaceManager->Get(g_pPack, name, SurfaceKind::Texture)
                                 : nullptr;
    return SharedSplitSurface(surface, ReleaseSharedSplitSurface);
}

SharedSplitSurface CreateSharedSplitSurface(int32_t width, int32_t height) {
    CSplitSurface* surface = g_pSplitSurfaceManager ? g_pSplitSurfaceManager->CreateBlank(
                                                          width, height, SurfaceKind::Texture)
                                                    : nullptr;
    return SharedSplitSurface(surface, ReleaseSharedSplitSurface);
}
