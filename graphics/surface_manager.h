#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "core/base.h"
#include "core/critical_section.h"

class CPack;
class CSurface;

// The one cache of surfaces (g_pSurfaceManager): pictures loaded by name are
// shared by counting references, blank work surfaces are handed out under
// the empty name, and pictures nobody uses any more stay on an idle list,
// released longest ago first out, while their bytes stay within the limit.
//
// Names are compared byte by byte exactly as the caller gives them. Surfaces
// are made by the factory of the draw back-end in use (NewSurface,
// NewHalfSurface) and destroyed by the cache.
class CSurfaceManager : public CBase {
public:
    explicit CSurfaceManager(int64_t limitBytes);
    ~CSurfaceManager() override;
    CSurfaceManager(const CSurfaceManager&) = delete;
    CSurfaceManager& operator=(const CSurfaceManager&) = delete;

    // An empty surface of the back-end's class; null when memory runs out.
    virtual CSurface* NewSurface() = 0;
    virtual CSurface* NewHalfSurface() = 0;

    // The shared copy of a named picture, loaded when nobody holds it; flags
    // is a SurfaceKind, with SurfaceKind::HalfSize for a half-resolution
    // surface. Null for an empty name or a picture that does not load. A null
    // index reads the name as a disk path.
    CSurface* Get(CPack* pack, const std::string& name, uint32_t flags);
    // Always a new copy, registered with one reference.
    CSurface* Load(uint32_t flags, CPack* pack, const std::string& name);
    // A new blank surface under the empty name with one reference.
    CSurface* CreateSurface(uint32_t kind, int32_t width, int32_t height);
    // Gives one reference back. False for null, a surface the cache does not
    // hold, or one whose references are all given back already (it may be
    // lying on the idle list, which keeps it).
    bool Release(CSurface* surface);

    // Destroys every idle surface.
    void FlushUnused();
    // Destroys every surface, used or not: only when no user is left.
    void Clear();
    void Shutdown();
    void Reset(int64_t limitBytes);

    int64_t GetLimit() const { return m_limit; }
    int64_t GetIdleBytes() const { return m_idleBytes; }
    size_t GetIdleCount() const { return m_idle.size(); }
    size_t GetSurfaceCount() const { return m_surfaces.size(); }
    // -1 for a surface the cache does not hold.
    int32_t GetReferenceCount(const CSurface* surface) const;
    bool IsIdle(const CSurface* surface) const;

    // Expires when the cache is destroyed; holders of its surfaces that may
    // outlive it (split surfaces at shutdown) check it before giving back.
    std::weak_ptr<const void> GetLifetime() const { return m_lifetime; }

private:
    struct Entry {
        std::unique_ptr<CSurface> surface;
        std::string name;
        int32_t references = 0;
        bool idle = false;
        int64_t idleBytes = 0;
        std::list<CSurface*>::iterator idlePosition;
    };
    using NameTable = std::multimap<std::string, Entry>;

    CSurface* Register(std::unique_ptr<CSurface> surface, const std::string& name);
    void TakeOffIdleList(Entry& entry);
    // Unregisters and destroys; the caller holds the lock.
    void Destroy(NameTable::iterator position);

    CCriticalSectionDummy m_lock;
    NameTable m_names;
    std::map<const CSurface*, NameTable::iterator> m_surfaces;
    std::list<CSurface*> m_idle;
    int64_t m_idleBytes = 0;
    int64_t m_limit = 0;
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
};

// The cache of the running game; null outside its lifetime.
extern CSurfaceManager* g_pSurfaceManager;

// Surfaces handed out through shared pointers whose deleter gives the
// reference back to g_pSurfaceManager. A failed load still yields a shared
// pointer, holding null.
using SharedSurface = std::shared_ptr<CSurface>;
SharedSurface LoadSharedSurface(const std::string& name);
SharedSurface CreateSharedSurface(int32_t width, int32_t height, uint32_t kind);
void ReleaseSharedSurface(CSurface* surface);
