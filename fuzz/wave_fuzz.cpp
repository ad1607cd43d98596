// A whole sound load from untrusted bytes: the three readers probed in turn,
// the PCM read, the speed change and the buffer, as CWave::Decode does it.
// The first byte picks the speed, so the time compression sees every format
// the readers let through.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "audio/sound_device.h"
#include "audio/wave.h"
#include "core/file.h"
#include "platform/sound_mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::shared_ptr<platform::SoundMixer> mixer = std::make_shared<platform::SoundMixer>(44100);
    g_pDirectSound = mixer.get();
    if (size < 1) return 0;
    // The last byte picks the speed, so that a sound file as it is makes a
    // seed: 10 to 30, the voice speeds.
    const int32_t speed = 10 + data[size - 1] % 21;
    CFile file;
    file.OpenView(std::span<const uint8_t>(data, size - 1));
    CWave wave;
    if (wave.Decode(file, speed)) {
        wave.PlayOnce();
        std::unique_ptr<int16_t[]> out(new int16_t[2 * 256]);
        mixer->Mix(out.get(), 256);
        (void)wave.GetPositionMs();
    }
    return 0;
}
