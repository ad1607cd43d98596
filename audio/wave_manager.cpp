/*
 * Hands out duplicates of loaded sounds and counts them per name. Get finds or loads the master,
 * raises its count and records the duplicate in handedOut_; Release uses that record to find the
 * name again and frees the master when the count reaches zero. LoadWave wraps both in a shared
 * pointer whose deleter is ReleaseWave.
 */
#include "audio/wave_manager.h"

#include "core/pack.h"
#include "core/paths.h"

namespace {

std::string LowerName(std::string_view name) {
    std::string lower(name);
    ToLowerName(lower);
    return lower;
}

// Whether the name opens as an entry at all: only those are remembered as
// unplayable, so that names a script makes up cost no memory.
bool EntryExists(std::string_view name) { return g_pPack ? g_pPack->Find(name) != nullptr : FileExists(name); }

}  // namespace

CWaveManager::~CWaveManager() { Clear(); }

CWave* CWaveManager::Get(std::string_view name, int32_t speed) {
    auto found = names_.find(name);
    if (found == names_.end()) {
        if (IsUnplayable(name)) return nullptr;
        auto master = std::make_unique<CWave>();
        if (!master->Load(g_pPack, name, speed)) {
            // A name that is simply absent is not remembered, so it is tried again on the next
            // request.
            if (EntryExists(name)) RememberUnplayable(name);
            return nullptr;
        }
        // Ownership passes to the map as a raw pointer here, so Release and Clear must delete it
        // themselves.
        found = names_.emplace(std::string(name), Entry{master.release(), 0}).first;
    }
    Entry& entry = found->second;
    ++entry.count;
    auto duplicate = std::make_unique<CWave>();
    // Without a device the master has no buffer and the duplicate stays
    // silent; the caller still gets it.
    duplicate->Duplicate(entry.master, true);
    CWave* wave = duplicate.release();
    handedOut_.emplace(wave, found->first);
    return wave;
}

bool CWaveManager::Release(CWave* wave) {
    if (!wave) return false;
    const auto out = handedOut_.find(wave);
    if (out == handedOut_.end()) return false;
    // Looked up before the erase below, which destroys the string that out->second refers to.
    const auto named = names_.find(out->second);
    handedOut_.erase(out);
    delete wave;
    if (named != names_.end() && --named->second.count <= 0) {
        delete named->second.master;
        names_.erase(named);
    }
    return true;
}

bool CWaveManager::IsUnplayable(std::string_view name) const { return unplayable_.contains(LowerName(name)); }

void CWaveManager::RememberUnplayable(std::string_view name) { unplayable_.insert(LowerName(name)); }

void CWaveManager::Flush() {}

void CWaveManager::Clear() {
    Flush();
    for (auto& [name, entry] : names_) delete entry.master;
    names_.clear();
    handedOut_.clear();
    unplayable_.clear();
}

int32_t CWaveManager::UserCount(std::string_view name) const {
    const auto found = names_.find(name);
    return found == names_.end() ? 0 : found->second.count;
}

void ReleaseWave(CWave* wave) {
    // After Clear the cache no longer knows the waves still out, so Release returns false and the
    // wave is deleted here.
    if (!g_pWaveManager || !g_pWaveManager->Release(wave)) delete wave;
}

SharedWave LoadWave(std::string_view name, int32_t speed) {
    if (!g_pWaveManager) return nullptr;
    CWave* wave = g_pWaveManager->Get(name, speed);
    if (!wave) return nullptr;
    return SharedWave(wave, &ReleaseWave);
}
