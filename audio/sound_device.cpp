#include "audio/sound_device.h"

#include "platform/sound_device.h"
#include "platform/sound_mixer.h"

CDSound::~CDSound() { Release(); }

bool CDSound::Create() {
    Release();
    device_ = &platform::GetSoundDevice();
    mixer_ = device_->Open(44100);
    if (!mixer_) mixer_ = device_->Open(22050);
    if (!mixer_) {
        device_ = nullptr;
        return false;
    }
    g_pDirectSound = mixer_.get();
    return true;
}

void CDSound::Release() {
    if (g_pDirectSound == mixer_.get()) g_pDirectSound = nullptr;
    // An output that was uninstalled since (a test's fake going out of
    // scope) may be gone; the mixer itself stays valid either way.
    if (device_ && device_ == &platform::GetSoundDevice()) device_->Close();
    device_ = nullptr;
    mixer_.reset();
}
