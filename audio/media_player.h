#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base.h"
#include "platform/rect.h"

class CMainWindow;
class CPack;

// A movie player: opens one movie file and plays it laid over the main
// window.
class CMediaPlayer : public CBase {
public:
    // False when no player can be made for the window.
    virtual bool Create(CMainWindow* owner) = 0;
    virtual void Close() = 0;
    // The loose file behind `name`; false when the name is no loose file.
    virtual bool Open(CPack* pack, std::string_view name);
    virtual bool OpenFile(const std::string& path) = 0;
    // From `startMs` into `rect` (client pixels), or the owner's whole client
    // area when it is null.
    virtual void Play(int32_t startMs, const platform::Rect* rect) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Seek(int32_t ms) = 0;
    // 0 to 256.
    virtual void SetVolume(int32_t volume) = 0;
    virtual bool IsFinished() = 0;
    virtual void GetVideoSize(int32_t& width, int32_t& height) = 0;
    ~CMediaPlayer() override = default;

    // The owner's client area as the movie last showed it, 0xFFRRGGBB rows.
    virtual bool ReadBack(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) = 0;
};

// The movie player, deleted at shutdown.
inline CMediaPlayer* g_pMoviePlayer = nullptr;
