// A streamed sound from untrusted bytes: open, a loop or a single play, the
// refills the notifications ask for while the output mixes a few seconds,
// a cross-fade to the same bytes, pause and resume. The last byte picks the
// reader (Ogg or wave) and the kind of play, so a sound file as it is makes a
// seed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "audio/sound_device.h"
#include "audio/wave_stream.h"
#include "fuzz_support.h"
#include "platform/sound_mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::shared_ptr<platform::SoundMixer> mixer = std::make_shared<platform::SoundMixer>(44100);
    g_pDirectSound = mixer.get();
    if (size < 1) return 0;
    const uint8_t choice = data[size - 1];
    const std::string name =
        ScratchFolder::Get().Write((choice & 1) ? "stream.ogg" : "stream.wav", Bytes(data, size - 1));
    CWaveStream stream;
    if (!stream.Load(name)) return 0;
    if (choice & 2) {
        stream.PlayLoop(0, static_cast<int32_t>(choice) * 97);
    } else {
        stream.PlayOnce(0);
    }
    std::unique_ptr<int16_t[]> out(new int16_t[2 * 4096]);
    for (int step = 0; step < 40; ++step) {
        mixer->Mix(out.get(), 4096);
        CWaveStream::SettleAll();
        if (step == 10 && (choice & 4)) stream.CrossFadeToEntry(name, 500);
        if (step == 20) {
            stream.Pause();
            stream.Resume();
        }
        (void)stream.GetPositionMs();
    }
    return 0;
}
