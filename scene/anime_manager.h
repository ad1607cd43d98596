#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/base.h"
#include "core/critical_section.h"
#include "scene/anime.h"

class CPack;
class CSurfaceManager;

// The one cache of sprite sets (g_pAnimeManager): every user of a ".spm" file
// gets the same loaded set by name, counted per reference; the set is deleted
// when its last reference goes, so the cache holds no set that nobody uses.
// Names are compared byte by byte, case included. Only sets that loaded are
// kept: a missing file is tried again at its next request.
class CAnimeManager : public CBase {
public:
    // New sets load their images through the surface cache in use now.
    CAnimeManager();
    ~CAnimeManager() override;
    CAnimeManager(const CAnimeManager&) = delete;
    CAnimeManager& operator=(const CAnimeManager&) = delete;

    // The set of that name with one more reference, loaded through the global
    // archive index when nobody holds it; null for an empty name or a set
    // that does not load.
    CAnime* Get(const std::string& name);
    // Always loads a new set and enters it with one reference.
    CAnime* Create(CPack* pack, const std::string& name);
    // Gives one reference back; the last deletes the set. False for null or
    // a set the cache does not hold.
    bool Release(CAnime* anime);
    // Deletes every set, whatever its count.
    void Clear();
    bool Init(CSurfaceManager* surfaceCache);

    size_t GetCount() const { return names_.size(); }
    // 0 for a set the cache does not hold.
    int32_t GetReferenceCount(const CAnime* anime) const;

private:
    struct Entry {
        CAnime* anime = nullptr;
        int32_t references = 0;
    };
    using NameTable = std::map<std::string, Entry>;

    CCriticalSectionDummy lock_;
    CSurfaceManager* surfaceCache_ = nullptr;
    NameTable names_;
    std::map<const CAnime*, NameTable::iterator> sets_;
};

inline CAnimeManager* g_pAnimeManager = nullptr;

// The shared set of that name from g_pAnimeManager; dropping the last pointer
// gives the reference back. A set that does not load gives an empty pointer.
std::shared_ptr<CAnime> GetAnime(const std::string& name);
void ReleaseAnime(CAnime* anime);
