#include "platform/sdl/sdl_sound_device.h"

#include <SDL.h>

#include "platform/sound_mixer.h"

namespace platform::sdl {

SdlSoundDevice::~SdlSoundDevice() { Close(); }

std::shared_ptr<SoundMixer> SdlSoundDevice::Open(uint32_t rate) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("audio: %s; playing without sound", SDL_GetError());
        return fallback_.Open(rate);
    }
    subsystem_ = true;
    auto mixer = std::make_shared<SoundMixer>(rate);
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // About 23 ms at 44.1 kHz: the cursors move in steps no longer than a
    // frame or two of the game.
    want.samples = 1024;
    want.callback = &SdlSoundDevice::Callback;
    want.userdata = this;
    mixer_ = mixer;
    // No change allowed: SDL converts to whatever the hardware takes, so the
    // mixer's rate is the rate the game asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        SDL_Log("audio: %s; playing without sound", SDL_GetError());
        mixer_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return fallback_.Open(rate);
    }
    SDL_PauseAudioDevice(device_, 0);
    return mixer;
}

void SdlSoundDevice::Close() {
    fallback_.Close();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    mixer_.reset();
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void SdlSoundDevice::Callback(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<SdlSoundDevice*>(self);
    device->mixer_->Mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length) / 4);
}

}  // namespace platform::sdl
