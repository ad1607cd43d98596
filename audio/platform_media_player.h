#pragma once
#include <memory>

#include "audio/media_player.h"

namespace platform {
class MoviePlayer;
}

// How a player volume of 0 to 256 becomes the sound's attenuation.
enum class MovieVolumeScale {
    // Hundredths of a decibel: 2000 x log10(v / 256), silence at 0.
    Decibel,
    // A linear volume of 0 to 1000 (v x 1000 / 256).
    Linear,
};

// The movie player over the platform's: it decodes as the finished test
// asks each frame, its sound in the game's mixer.
class CPlatformMediaPlayer final : public CMediaPlayer {
public:
    explicit CPlatformMediaPlayer(MovieVolumeScale scale);
    ~CPlatformMediaPlayer() override;

    bool Create(CMainWindow* owner) override;
    void Close() override;
    bool OpenFile(const std::string& path) override;
    void Play(int32_t startMs, const platform::Rect* rect) override;
    void Stop() override;
    void Pause() override;
    void Seek(int32_t ms) override;
    void SetVolume(int32_t volume) override;
    bool IsFinished() override;
    void GetVideoSize(int32_t& width, int32_t& height) override;
    bool ReadBack(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) override;

    // The attenuation (hundredths of a decibel) of a player volume.
    static int32_t Attenuation(MovieVolumeScale scale, int32_t volume);

private:
    MovieVolumeScale scale_;
    CMainWindow* owner_ = nullptr;
    std::unique_ptr<platform::MoviePlayer> player_;
};
