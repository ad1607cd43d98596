#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "audio/wave.h"
#include "core/base.h"

// The sound cache, created with the other resource managers at start-up and
// deleted at shutdown. Dropping a sound's pointer gives it back to the cache.
//
// Stand-in until the sound cache replaces it. Its members stay in the header
// because the buffer objects below this folder load sounds.
class CWaveManager : public CBase {
public:
    CWaveManager() = default;
    ~CWaveManager() override = default;
    CWaveManager(const CWaveManager&) = delete;
    CWaveManager& operator=(const CWaveManager&) = delete;
};

inline CWaveManager* g_pWaveManager = nullptr;

// The sound of that file (name with extension), loaded at that speed (10 is
// normal speed); empty when it does not exist or cannot be decoded.
//
// Stand-in: every name gives a silent sound, so that start-up's system
// sounds are found.
inline std::shared_ptr<CWave> LoadWave(std::string_view name, int32_t speed) {
    (void)name, (void)speed;
    return std::make_shared<CWave>();
}
