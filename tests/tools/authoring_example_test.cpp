#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "platform/host_path.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The worked example of docs/AUTHORING.md: its files ("```vemra-file PATH")
// and its commands ("```sh vemra-example"), as the guide gives them.
struct Example {
    std::vector<std::pair<std::string, std::string>> files;
    std::string commands;
};

Example ExampleOfTheGuide() {
    Example example;
    std::istringstream guide(ReadAll(fs::path(VEMRA_SOURCE_DIR) / "docs" / "AUTHORING.md"));
    std::string line;
    std::string* into = nullptr;
    while (std::getline(guide, line)) {
        if (into) {
            if (line == "```") {
                into = nullptr;
            } else {
                *into += line + "\n";
            }
        } else if (line.starts_with("```vemra-file ")) {
            example.files.push_back({line.substr(14), ""});
            into = &example.files.back().second;
        } else if (line == "```sh vemra-example") {
            into = &example.commands;
        }
    }
    return example;
}

// 0x00RRGGBB of a pixel of a 24- or 32-bit picture (rows stored bottom up).
uint32_t Pixel(const CBitmap& picture, int32_t x, int32_t y) {
    const int32_t bytes = picture.GetBitsPerPixel() / 8;
    const uint8_t* p =
        picture.GetBits() + static_cast<size_t>(picture.GetHeight() - 1 - y) * picture.GetStride() + x * bytes;
    return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

// The guide's game, made from nothing with the tools and played off screen,
// shows what the guide says it shows.
TEST(AuthoringGuide, TheGameFromScratchBuildsAndPlays) {
    const Example example = ExampleOfTheGuide();
    ASSERT_EQ(example.files.size(), 4u) << "the guide's example lost a file";
    ASSERT_FALSE(example.commands.empty()) << "the guide's example lost its commands";

    ScopedTempFolder work;
    for (const auto& [path, text] : example.files) {
        std::string content = text;
        // A game's lock is the machine's, and other runs of this test may
        // play the same game at the same time: the one change to the guide.
        const std::string lock = "ClassName = \"HelloVemra\"";
        if (const size_t at = content.find(lock); at != std::string::npos) {
            content.replace(at, lock.size(),
                            "ClassName = \"HelloVemra" + std::to_string(std::hash<std::string>{}(work.Path().string()) % 1000000) + "\"");
        }
        fs::create_directories((work.Path() / path).parent_path());
        std::ofstream(work.Path() / path, std::ios::binary) << content;
    }
    std::ofstream(work.Path() / "example.sh", std::ios::binary) << "set -e\n" << example.commands;

    const fs::path binary(VEMRA_BINARY_DIR);
    const std::string command = "cd '" + work.Path().string() + "' && PATH='" + (binary / "tools").string() + ":" +
                                binary.string() + "':\"$PATH\" VEMRA_DOCUMENTS_DIR='" +
                                (work.Path() / "documents").string() + "' bash example.sh >log.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(work.Path() / "log.txt");

    CBitmap early, late;
    ASSERT_TRUE(early.LoadFromFile(platform::ToEnginePath((work.Path() / "captures" / "frame-000030.png").string())));
    ASSERT_TRUE(late.LoadFromFile(platform::ToEnginePath((work.Path() / "captures" / "frame-000200.png").string())));
    ASSERT_EQ(late.GetWidth(), 640);
    ASSERT_EQ(late.GetHeight(), 480);
    ASSERT_GE(late.GetBitsPerPixel(), 24);
    // The field at the top, lit: green over red and blue.
    const uint32_t field = Pixel(late, 320, 10);
    EXPECT_GT((field >> 8) & 0xFF, (field >> 16) & 0xFF);
    EXPECT_GT((field >> 8) & 0xFF, 0x40u);
    // The window darker and bluer than the field beside it, and white text
    // on its first line; no text yet while the field fades in.
    const uint32_t window = Pixel(late, 500, 440);
    EXPECT_GT(window & 0xFF, (window >> 16) & 0xFF);
    EXPECT_LT((window >> 8) & 0xFF, (Pixel(late, 320, 470) >> 8) & 0xFF);
    auto whiteInText = [](const CBitmap& picture) {
        int white = 0;
        for (int32_t y = 356; y < 384; ++y) {
            for (int32_t x = 40; x < 600; ++x) white += Pixel(picture, x, y) == 0xFFFFFF;
        }
        return white;
    };
    EXPECT_GT(whiteInText(late), 100);
    EXPECT_EQ(whiteInText(early), 0);
    EXPECT_TRUE(fs::is_regular_file(work.Path() / "captures" / "audio.wav"));
}

}  // namespace
