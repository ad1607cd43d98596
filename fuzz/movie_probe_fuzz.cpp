// The movie player's opening alone, many times faster than a whole play: the
// format probe under the list of movie containers, the stream probe with
// its bounded decoders and the first picture. The last byte picks the name
// the file has, since a name's extension steers the probe. An opened movie
// never reports a picture past the bound.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/sdl/ffmpeg_movie_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Player = platform::sdl::FfmpegMoviePlayer;
    static constexpr std::array<const char*, 5> kNames = {"movie.mpg", "movie.mpeg", "movie.avi", "movie.m3u8",
                                                          "movie.ts"};
    const char* name = size > 0 ? kNames[data[size - 1] % kNames.size()] : kNames[0];
    const std::string path = ScratchFolder::Get().Write(name, Bytes(data, size));
    Player player(nullptr, nullptr);
    if (!player.Open(path)) return 0;
    int32_t width = 0, height = 0;
    player.GetVideoSize(width, height);
    if (width < 0 || height < 0 || width > Player::kMaxVideoSide || height > Player::kMaxVideoSide ||
        int64_t{width} * height > Player::kMaxVideoPixels) {
        std::abort();
    }
    player.Play(0, platform::Rect{0, 0, 64, 48});
    player.Advance();
    return 0;
}
