#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "audio/wave.h"
#include "core/base.h"

// A loaded sound handed out by the cache; dropping the last copy of the
// pointer gives the wave back.
using SharedWave = std::shared_ptr<CWave>;

// The sound cache: each name is loaded once into a master wave, and every
// caller gets a duplicate of its own (shared samples, its own cursor, volume,
// pan and frequency). The master goes when its last duplicate comes back.
// An entry that is there but does not decode is remembered and not opened
// again while the cache lives: the Ogg library keeps a little of every
// stream it refuses, so a script playing a damaged sound every frame would
// otherwise grow without end. Main thread only.
class CWaveManager : public CBase {
public:
    CWaveManager() = default;
    ~CWaveManager() override;
    CWaveManager(const CWaveManager&) = delete;
    CWaveManager& operator=(const CWaveManager&) = delete;

    // A duplicate of the named sound, loaded at `speed` on its first request
    // (later requests share that load whatever their speed); null when no
    // archive or folder holds a sound by that name that decodes.
    CWave* Get(std::string_view name, int32_t speed);
    // Entries that were there and did not decode, by name ignoring case as
    // the archives look names up; the streams remember theirs here too.
    bool IsUnplayable(std::string_view name) const;
    void RememberUnplayable(std::string_view name);
    // Takes a duplicate back; false for one this cache did not hand out.
    bool Release(CWave* wave);
    // Frees the masters kept past their last user (none are: nothing is
    // kept).
    void Flush();
    // Frees every master and forgets the unplayable entries; duplicates still
    // out stay with their owners.
    void Clear();

    // Users of a name; 0 when it is not loaded.
    int32_t UserCount(std::string_view name) const;

private:
    struct Entry {
        CWave* master = nullptr;
        int32_t count = 0;
    };

    std::map<std::string, Entry, std::less<>> names_;
    std::map<CWave*, std::string> handedOut_;
    // Lower-cased, so that no spelling of a name opens it again; at most one
    // per entry of the archives.
    std::set<std::string, std::less<>> unplayable_;
};

inline CWaveManager* g_pWaveManager = nullptr;

// Gives a wave back to g_pWaveManager, or frees it when the cache does not
// hold it (any more).
void ReleaseWave(CWave* wave);

// The named sound (name with extension) from the cache at `speed` tenths of
// normal speed; empty when it does not exist or cannot be decoded.
SharedWave LoadWave(std::string_view name, int32_t speed);
