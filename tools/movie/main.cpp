// vemra-movie: makes the sample game's movie from generated pictures and a
// tone, encoded as an MPEG program stream.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/movie_writer.h"
#include "platform/text_encoding.h"
#include "tools/common/tool_commands.h"

namespace {

// Generates a test movie from nothing but numbers. main fills a MovieRecipe with sizes, frame
// count and tone, hangs Paint on it as the picture source and hands it to WriteMovie, which does
// the encoding. Paint computes each frame from its index alone and keeps no state between frames.
constexpr const char* kUsage =
    "Usage:\n"
    "  vemra-movie OUTPUT.mpg [WIDTH HEIGHT FRAMES [TONE_HZ]]\n"
    "      Writes FRAMES pictures (default 50, 320 x 240) at 25 per second:\n"
    "      bands of colour drifting across, a white square going round and a\n"
    "      bar that fills as the movie goes, with a tone of TONE_HZ (default\n"
    "      440; 0 for none) in stereo at 44,100 Hz.\n";

// One picture: every pixel a function of its place and the frame, so the
// movie is the same wherever it is made.
void Paint(int32_t index, int32_t frames, int32_t width, int32_t height, uint32_t* pixels) {
    // For 320 x 240 and 50 frames the square is 60 wide and has 260 pixels to travel. Frame 10
    // puts it at 260 * 40 / 50 = 208; by frame 13 the count has wrapped to 2 and it is back at 10.
    const int32_t side = height / 4;
    const int32_t travel = width - side;
    const int32_t sx = travel * ((index * 4) % frames) / frames;
    const int32_t sy = (height - side) / 2;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // The mask makes the ramp start again after 255: at width 320, x = 200 in frame 40
            // gives 286, which wraps to 30.
            const auto band = static_cast<uint32_t>((x + index * 4) * 255 / width) & 0xFF;
            uint32_t pixel = 0xFF000000u | (band << 16) | (static_cast<uint32_t>(y * 255 / height) << 8) | (255 - band);
            if (x >= sx && x < sx + side && y >= sy && y < sy + side) pixel = 0xFFFFFFFFu;
            // The bar grows by the finished share, counting this frame: 6 of 320 pixels in the
            // first of 50 frames, all 320 in the last.
            if (y >= height - height / 16 && x < width * (index + 1) / frames) pixel = 0xFFFFD000u;
            pixels[static_cast<size_t>(y) * width + x] = pixel;
        }
    }
}

// Returns 1 or 0 so that calls chain with &&, and writes value on success alone. 0 is let through
// because a tone of 0 means none.
int Number(const char* text, int32_t& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (!end || *end || parsed < 0 || parsed > 100000) return 0;
    value = static_cast<int32_t>(parsed);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The three sizes come together or not at all, hence 2, 5 or 6 arguments counting the program
    // name.
    if (argc < 2 || (argc != 2 && argc != 5 && argc != 6) || std::string(argv[1]) == "--help") {
        std::fputs(kUsage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : (std::string(argv[1]) == "--help" ? 0 : 2);
    }
    platform::MovieRecipe recipe;
    recipe.width = 320;
    recipe.height = 240;
    recipe.frames = 50;
    if (argc >= 5 && !(Number(argv[2], recipe.width) && Number(argv[3], recipe.height) &&
                       Number(argv[4], recipe.frames))) {
        return ToolFailure("vemra-movie", "WIDTH, HEIGHT and FRAMES are whole numbers");
    }
    if (argc == 6 && !Number(argv[5], recipe.toneHz)) return ToolFailure("vemra-movie", "TONE_HZ is a whole number");
    // The lambda is stored in the recipe it refers to, so recipe has to stay alive and in place
    // while WriteMovie runs.
    recipe.paint = [&recipe](int32_t index, uint32_t* pixels) {
        Paint(index, recipe.frames, recipe.width, recipe.height, pixels);
    };
    std::string error;
    if (!platform::WriteMovie(platform::Utf8ToCp932(argv[1]), recipe, error)) {
        return ToolFailure("vemra-movie", std::string(argv[1]) + ": " + error);
    }
    return 0;
}
