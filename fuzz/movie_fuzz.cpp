// The movie player over FFmpeg: open (the demuxers' probing and the first
// decoded frame), then the play loop of decoding, conversion and the sound
// ring for a few seconds of mixer time, and a seek.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/sdl/ffmpeg_movie_player.h"
#include "platform/sound_mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ScratchFolder::Get().Write("movie.mpg", Bytes(data, size));
    auto mixer = std::make_shared<platform::SoundMixer>(22050);
    platform::sdl::FfmpegMoviePlayer player(nullptr, mixer.get());
    if (!player.Open(path)) return 0;
    player.Play(0, platform::Rect{0, 0, 64, 48});
    std::vector<int16_t> out(2 * 441);
    for (int step = 0; step < 300 && !player.IsFinished(); ++step) {
        mixer->Mix(out.data(), 441);
        player.Advance();
        if (step == 100) player.Seek(250);
    }
    return 0;
}
