/*
 * Caches surfaces in two linked tables: a multimap from name to entry, which owns the surface and
 * its reference count, and a map from surface pointer back to that entry. Get shares an entry or
 * falls through to Load, which registers a new one; Release gives a reference back and either
 * parks the surface on the idle list or destroys it. Eviction and flushing go through Destroy,
 * which keeps the tables, the idle list and its byte total in step. The free functions at the end
 * wrap this in shared pointers.
 */
#include "graphics/surface_manager.h"

#include "core/pack.h"
#include "graphics/scoped_lock.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"

CSurfaceManager* g_pSurfaceManager = nullptr;

CSurfaceManager::CSurfaceManager(int64_t limitBytes) : m_limit(limitBytes) {}

CSurfaceManager::~CSurfaceManager() {
    Clear();
}

// The pointer map can store multimap iterators because inserting or erasing other entries leaves
// them valid. Equal names are kept in insertion order, which is why the lower bound in Get is the
// oldest copy.
CSurface* CSurfaceManager::Register(std::unique_ptr<CSurface> surface, const std::string& name) {
    ScopedLock lock(m_lock);
    CSurface* raw = surface.get();
    Entry entry;
    entry.surface = std::move(surface);
    entry.name = name;
    entry.references = 1;
    const auto position = m_names.emplace(name, std::move(entry));
    m_surfaces.emplace(raw, position);
    return raw;
}

CSurface* CSurfaceManager::Get(CPack* pack, const std::string& name, uint32_t flags) {
    if (name.empty()) return nullptr;
    {
        ScopedLock lock(m_lock);
        // Load may have made several copies of a name; the oldest is shared.
        const auto position = m_names.lower_bound(name);
        if (position != m_names.end() && position->first == name) {
            Entry& entry = position->second;
            // A picture with no references is waiting on the idle list; it must leave before being
            // handed out, or a later eviction would destroy it in use.
            if (entry.references == 0 && entry.surface->GetLoadState() == 0) TakeOffIdleList(entry);
            ++entry.references;
            return entry.surface.get();
        }
    }
    return Load(flags, pack, name);
}

CSurface* CSurfaceManager::Load(uint32_t flags, CPack* pack, const std::string& name) {
    if (name.empty()) return nullptr;
    std::unique_ptr<CSurface> surface((flags & SurfaceKind::HalfSize) ? NewHalfSurface()
                                                                      : NewSurface());
    if (!surface) return nullptr;
    // The half-size bit only picks the class, so it is stripped before the kind reaches the
    // surface.
    const uint32_t kind = flags & ~SurfaceKind::HalfSize;
    const bool loaded =
        pack ? surface->LoadFromPack(*pack, name, kind) : surface->LoadFromFile(name, kind);
    if (!loaded) return nullptr;
    return Register(std::move(surface), name);
}

CSurface* CSurfaceManager::CreateSurface(uint32_t kind, int32_t width, int32_t height) {
    std::unique_ptr<CSurface> surface((kind & SurfaceKind::HalfSize) ? NewHalfSurface()
                                                                     : NewSurface());
    if (!surface) return nullptr;
    if (!surface->Create(width, height, kind & ~SurfaceKind::HalfSize)) return nullptr;
    return Register(std::move(surface), std::string());
}

bool CSurfaceManager::Release(CSurface* surface) {
    ScopedLock lock(m_lock);
    if (!surface) return false;
    const auto found = m_surfaces.find(surface);
    if (found == m_surfaces.end()) return false;
    const NameTable::iterator position = found->second;
    Entry& entry = position->second;
    if (entry.references <= 0) return false;
    if (--entry.references > 0) return true;

    // The size is stored in the entry so that exactly the amount added here is subtracted later.
    // With a limit of 100 and 80 idle, releasing 30 makes 110, so surfaces go from the front until
    // the total is at most 100. The newcomer is last and smaller than the limit, so it survives.
    // Unnamed surfaces are destroyed at once, as Get refuses empty names.
    const int64_t bytes = surface->GetByteSize();
    if (!entry.name.empty() && bytes < m_limit && surface->GetLoadState() == 0) {
        entry.idle = true;
        entry.idleBytes = bytes;
        entry.idlePosition = m_idle.insert(m_idle.end(), surface);
        m_idleBytes += bytes;
        // Eviction destroys directly: it must not come back through Release.
        while (m_idleBytes > m_limit && !m_idle.empty())
            Destroy(m_surfaces.find(m_idle.front())->second);
        return true;
    }
    Destroy(position);
    return true;
}

void CSurfaceManager::TakeOffIdleList(Entry& entry) {
    if (!entry.idle) return;
    m_idle.erase(entry.idlePosition);
    m_idleBytes -= entry.idleBytes;
    entry.idle = false;
    entry.idleBytes = 0;
}

// The name entry goes last: it owns the surface, and both earlier steps read from it.
void CSurfaceManager::Destroy(NameTable::iterator position) {
    TakeOffIdleList(position->second);
    m_surfaces.erase(position->second.surface.get());
    m_names.erase(position);
}

void CSurfaceManager::FlushUnused() {
    ScopedLock lock(m_lock);
    while (!m_idle.empty()) Destroy(m_surfaces.find(m_idle.front())->second);
    m_idleBytes = 0;
}

void CSurfaceManager::Clear() {
    FlushUnused();
    ScopedLock lock(m_lock);
    m_surfaces.clear();
    m_names.clear();
}

void CSurfaceManager::Shutdown() {
    Clear();
}

void CSurfaceManager::Reset(int64_t limitBytes) {
    Clear();
    m_limit = limitBytes;
    m_idleBytes = 0;
}

int32_t CSurfaceManager::GetReferenceCount(const CSurface* surface) const {
    const auto found = m_surfaces.find(surface);
    return found == m_surfaces.end() ? -1 : found->second->second.references;
}

bool CSurfaceManager::IsIdle(const CSurface* surface) const {
    const auto found = m_surfaces.find(surface);
    return found != m_surfaces.end() && found->second->second.idle;
}

// A shared pointer built with a deleter calls it even when it holds null, hence the test.
void ReleaseSharedSurface(CSurface* surface) {
    if (surface && g_pSurfaceManager) g_pSurfaceManager->Release(surface);
}

SharedSurface LoadSharedSurface(const std::string& name) {
    CSurface* surface =
        g_pSurfaceManager ? g_pSurfaceManager->Get(g_pPack, name, SurfaceKind::Texture) : nullptr;
    return SharedSurface(surface, ReleaseSharedSurface);
}

SharedSurface CreateSharedSurface(int32_t width, int32_t height, uint32_t kind) {
    CSurface* surface =
        g_pSurfaceManager ? g_pSurfaceManager->CreateSurface(kind, width, height) : nullptr;
    return SharedSurface(surface, ReleaseSharedSurface);
}
