#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/base.h"
#include "core/critical_section.h"

class CPack;
class CSplitSurface;
class CSurfaceManager;

// The cache of split surfaces (g_pSplitSurfaceManager): pictures loaded by
// name are shared by counting references; blank ones are handed out under
// the empty name. There is no idle list: the last release destroys a split
// surface and gives its tiles back to the tile cache.
//
// Every load is synchronous: nothing in the engine asks for a background
// load, so there is no loader thread.
class CSplitSurfaceManager : public CBase {
public:
    static constexpr int32_t kDefaultTileSize = 1024;

    // Tiles come from tileManager (g_pSurfaceManager at start-up).
    explicit CSplitSurfaceManager(CSurfaceManager* tileManager);
    ~CSplitSurfaceManager() override;
    CSplitSurfaceManager(const CSplitSurfaceManager&) = delete;
    CSplitSurfaceManager& operator=(const CSplitSurfaceManager&) = delete;

    virtual CSplitSurface* GetResource(int32_t resourceId, uint32_t flags);
    // The shared split surface of the name, loaded when nobody holds it; null
    // for an empty name or a picture that does not load. A null index reads
    // the name as a disk path.
    virtual CSplitSurface* Get(CPack* pack, const std::string& name, uint32_t flags);
    virtual CSplitSurface* GetFile(const std::string& path, uint32_t flags);
    // Null when the tiles cannot be laid out (sizes below 1, no tile cache).
    virtual CSplitSurface* CreateBlank(int32_t width, int32_t height, uint32_t flags);
    // The program carries no bitmap resources, so this always fails.
    virtual CSplitSurface* LoadResource(int32_t resourceId, uint32_t flags);
    // Always a new copy, registered with one reference.
    virtual CSplitSurface* Load(CPack* pack, const std::string& name, uint32_t flags);
    virtual CSplitSurface* LoadFile(const std::string& path, uint32_t flags);
    virtual bool Init(CSurfaceManager* tileManager, int32_t tileWidth, int32_t tileHeight);
    virtual void Shutdown();
    // False for null or a split surface the cache does not hold.
    virtual bool Release(CSplitSurface* surface);
    // Destroys every split surface: only when no user is left.
    virtual void Clear();

    CSurfaceManager* GetTileManager() const { return m_tileManager; }
    int32_t GetTileWidth() const { return m_tileWidth; }
    int32_t GetTileHeight() const { return m_tileHeight; }
    size_t GetCount() const { return m_surfaces.size(); }
    // -1 for a split surface the cache does not hold.
    int32_t GetReferenceCount(const CSplitSurface* surface) const;

private:
    struct Entry {
        std::unique_ptr<CSplitSurface> surface;
        std::string name;
        int32_t references = 0;
    };
    using NameTable = std::multimap<std::string, Entry>;

    CSplitSurface* Register(std::unique_ptr<CSplitSurface> surface, const std::string& name);

    CCriticalSectionDummy m_lock;
    CSurfaceManager* m_tileManager;
    int32_t m_tileWidth = kDefaultTileSize;
    int32_t m_tileHeight = kDefaultTileSize;
    NameTable m_names;
    std::map<const CSplitSurface*, NameTable::iterator> m_surfaces;
};

extern CSplitSurfaceManager* g_pSplitSurfaceManager;

// Split surfaces through shared pointers whose deleter gives the reference
// back to g_pSplitSurfaceManager; a failed load yields a shared pointer
// holding null.
using SharedSplitSurface = std::shared_ptr<CSplitSurface>;
SharedSplitSurface LoadSharedSplitSurface(const std::string& name);
SharedSplitSurface CreateSharedSplitSurface(int32_t width, int32_t height);
void ReleaseSharedSplitSurface(CSplitSurface* surface);
