/*
 * Drives the platform's movie player for the CMediaPlayer interface. Create must succeed before
 * OpenFile can, and Play follows an opened file; without a player the calls do nothing or report
 * failure, and the movie counts as finished. Volumes of 0 to 256 are turned into attenuation in
 * hundredths of a decibel on one of two scales, chosen at construction.
 */
#include "audio/platform_media_player.h"

#include <algorithm>
#include <cmath>

#include "app/main_window.h"
#include "audio/sound_device.h"
#include "core/pack.h"
#include "platform/movie_player.h"
#include "platform/sound_format.h"

bool CMediaPlayer::Open(CPack* pack, std::string_view name) {
    std::string path;
    // False here tells the caller that the name is no loose file, so it can try an archive.
    if (!pack || !pack->GetLooseFilePath(name, path)) return false;
    return OpenFile(path);
}

CPlatformMediaPlayer::CPlatformMediaPlayer(MovieVolumeScale scale) : scale_(scale) {}

CPlatformMediaPlayer::~CPlatformMediaPlayer() { Close(); }

bool CPlatformMediaPlayer::Create(CMainWindow* owner) {
    // Lets Create be called again: the earlier player is stopped and released first.
    Close();
    owner_ = owner;
    player_ = platform::CreateMoviePlayer(owner ? owner->GetWindow() : nullptr, g_pDirectSound);
    return player_ != nullptr;
}

void CPlatformMediaPlayer::Close() {
    Stop();
    player_.reset();
}

bool CPlatformMediaPlayer::OpenFile(const std::string& path) {
    if (!player_) return false;
    Stop();
    return player_->Open(path);
}

void CPlatformMediaPlayer::Play(int32_t startMs, const platform::Rect* rect) {
    if (!player_) return;
    platform::Rect area;
    if (rect) {
        area = *rect;
    } else if (owner_) {
        area = {0, 0, owner_->ClientWidth(), owner_->ClientHeight()};
    }
    // A negative start becomes 0; cast to unsigned it would be a huge position.
    player_->Play(static_cast<uint32_t>(std::max(0, startMs)), area);
}

void CPlatformMediaPlayer::Stop() {
    if (player_) player_->Stop();
}

void CPlatformMediaPlayer::Pause() {
    if (player_) player_->Pause();
}

void CPlatformMediaPlayer::Seek(int32_t ms) {
    if (player_) player_->Seek(static_cast<uint32_t>(std::max(0, ms)));
}

int32_t CPlatformMediaPlayer::Attenuation(MovieVolumeScale scale, int32_t volume) {
    if (scale == MovieVolumeScale::Decibel) {
        // The logarithm of 0 is minus infinity, which has no integer value, so silence is handled
        // apart.
        if (volume <= 0) return platform::kSoundVolumeMin;
        // Truncated toward zero, as the hundredths are counted.
        return std::max(platform::kSoundVolumeMin, static_cast<int32_t>(2000.0 * std::log10(volume / 256.0)));
    }
    // Rounds down to thousandths first, which shows at low volumes: 1 becomes 3 and about -5045,
    // where the other scale gives -4816.
    const int32_t linear = volume * 1000 / 256;
    if (linear <= 0) return platform::kSoundVolumeMin;
    return std::clamp(static_cast<int32_t>(2000.0 * std::log10(linear / 1000.0)), platform::kSoundVolumeMin, 0);
}

void CPlatformMediaPlayer::SetVolume(int32_t volume) {
    if (player_) player_->SetVolume(Attenuation(scale_, volume));
}

bool CPlatformMediaPlayer::IsFinished() {
    if (!player_) return true;
    // The player moves on only when it is polled here, so the end is asked for after the step.
    player_->Advance();
    return player_->IsFinished();
}

void CPlatformMediaPlayer::GetVideoSize(int32_t& width, int32_t& height) {
    // Without a player the size stays 0 by 0, which CMovie::FitRect takes as unknown.
    width = height = 0;
    if (player_) player_->GetVideoSize(width, height);
}

bool CPlatformMediaPlayer::ReadBack(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) {
    return player_ && player_->ReadBack(pixels, width, height);
}
