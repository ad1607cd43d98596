/*
 * Loads sprite sets through the surface cache and shares them by name under a reference count.
 * names_ owns each set by a raw pointer in its entry, and sets_ leads from that pointer back to
 * the entry, so a release needs no name; the two tables must change together. GetAnime wraps a
 * counted pointer in a shared_ptr whose deleter, ReleaseAnime, hands the reference back.
 */
#include "scene/anime_manager.h"

#include "core/pack.h"
#include "graphics/scoped_lock.h"
#include "graphics/surface_manager.h"

CAnimeManager::CAnimeManager() : surfaceCache_(g_pSurfaceManager) {}

CAnimeManager::~CAnimeManager() { Clear(); }

CAnime* CAnimeManager::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    {
        // The lock ends with this block, before Create loads the set and takes the lock itself;
        // Create therefore looks the name up again.
        ScopedLock hold(lock_);
        const auto found = names_.find(name);
        if (found != names_.end()) {
            ++found->second.references;
            return found->second.anime;
        }
    }
    return Create(g_pPack, name);
}

CAnime* CAnimeManager::Create(CPack* pack, const std::string& name) {
    if (name.empty()) return nullptr;
    auto anime = std::make_unique<CAnime>();
    if (!anime->Load(surfaceCache_, pack, name)) return nullptr;
    ScopedLock hold(lock_);
    auto [position, added] = names_.try_emplace(name);
    if (!added) {
        // The name is held already: its users keep their set, and the new
        // load is not needed.
        ++position->second.references;
        return position->second.anime;
    }
    // Ownership passes to the table only here; on the return above, the unique_ptr still deletes
    // the duplicate set.
    CAnime* set = anime.release();
    position->second = Entry{set, 1};
    sets_[set] = position;
    return set;
}

bool CAnimeManager::Release(CAnime* anime) {
    if (!anime) return false;
    ScopedLock hold(lock_);
    const auto found = sets_.find(anime);
    if (found == sets_.end()) return false;
    const NameTable::iterator entry = found->second;
    if (--entry->second.references <= 0) {
        // entry is a copy of the stored iterator, so it stays usable after found is erased.
        sets_.erase(found);
        names_.erase(entry);
        delete anime;
    }
    return true;
}

void CAnimeManager::Clear() {
    ScopedLock hold(lock_);
    for (auto& [name, entry] : names_) delete entry.anime;
    names_.clear();
    sets_.clear();
}

bool CAnimeManager::Init(CSurfaceManager* surfaceCache) {
    Clear();
    surfaceCache_ = surfaceCache;
    return true;
}

int32_t CAnimeManager::GetReferenceCount(const CAnime* anime) const {
    const auto found = sets_.find(anime);
    return found == sets_.end() ? 0 : found->second->second.references;
}

std::shared_ptr<CAnime> GetAnime(const std::string& name) {
    CAnime* anime = g_pAnimeManager ? g_pAnimeManager->Get(name) : nullptr;
    if (!anime) return std::shared_ptr<CAnime>();
    return std::shared_ptr<CAnime>(anime, ReleaseAnime);
}

void ReleaseAnime(CAnime* anime) {
    if (g_pAnimeManager) g_pAnimeManager->Release(anime);
}
