// vemra-fuzz-seeds: writes the seed inputs of the fuzz targets whose inputs no
// content tool writes (decoder streams, packed blocks, pictures, the player's
// settings file, movies in every container), with the engine's, the tools'
// and the platform's own writers.
//
//   vemra-fuzz-seeds TARGET OUTDIR [INPUT...]
//
// The inputs are sample files for the stream targets, the sample game's
// folder for config_dat.
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/file.h"
#include "core/game_definition.h"
#include "core/player_settings.h"
#include "core/user_vectors.h"
#include "graphics/bitmap.h"
#include "platform/folders.h"
#include "platform/host_path.h"
#include "platform/movie_writer.h"
#include "tools/common/huffman_encoder.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

bool WriteSeed(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool ReadInput(const fs::path& file, Bytes& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void PutU32(Bytes& out, uint32_t v) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}

// The decoder targets take the output length first.
Bytes WithLength(const Bytes& original, const Bytes& stream) {
    Bytes out;
    PutU32(out, static_cast<uint32_t>(original.size()));
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

// Greedy LZSS in the decoder's form: a 4 KB window that starts zeroed with
// its write index at 4078; flag bits least significant first, 1 a literal,
// 0 a match of a 12-bit window offset and a length of 3 to 18.
Bytes SlideEncode(const Bytes& data) {
    constexpr size_t kWindow = 4096;
    constexpr size_t kStart = kWindow - 18;
    Bytes out;
    size_t flagAt = 0;
    int item = 8;
    for (size_t i = 0; i < data.size();) {
        if (item == 8) {
            flagAt = out.size();
            out.push_back(0);
            item = 0;
        }
        size_t bestLength = 0;
        size_t bestFrom = 0;
        const size_t earliest = i > kWindow - 18 ? i - (kWindow - 18) : 0;
        for (size_t j = earliest; j < i; ++j) {
            size_t length = 0;
            while (length < 18 && i + length < data.size() && data[j + length] == data[i + length]) ++length;
            if (length > bestLength) {
                bestLength = length;
                bestFrom = j;
            }
        }
        if (bestLength >= 3) {
            const size_t offset = (kStart + bestFrom) % kWindow;
            out.push_back(static_cast<uint8_t>(offset & 0xFF));
            out.push_back(static_cast<uint8_t>(((offset >> 4) & 0xF0) | (bestLength - 3)));
            i += bestLength;
        } else {
            out[flagAt] |= static_cast<uint8_t>(1u << item);
            out.push_back(data[i]);
            ++i;
        }
        ++item;
    }
    return out;
}

Bytes ZlibEncode(const Bytes& data) {
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    Bytes out(length);
    if (compress(out.data(), &length, data.data(), static_cast<uLong>(data.size())) != Z_OK) return {};
    out.resize(length);
    return out;
}

using Inputs = std::vector<Bytes>;

bool StreamSeeds(const fs::path& outdir, const Inputs& inputs, const std::function<Bytes(const Bytes&)>& encode,
                 const char* prefix) {
    int n = 0;
    for (const Bytes& input : inputs) {
        if (!WriteSeed(outdir / (prefix + std::to_string(n++)), WithLength(input, encode(input)))) return false;
    }
    return true;
}

bool HuffmanSeeds(const fs::path& outdir, Inputs inputs) {
    inputs.push_back(Bytes(300, 'a'));  // one byte value: a lone leaf and no code bits
    return StreamSeeds(outdir, inputs,
                       [](const Bytes& b) { return CHuffmanEncoder::Encode(b, CHuffmanEncoder::Tree::Optimal); },
                       "optimal-") &&
           StreamSeeds(outdir, inputs,
                       [](const Bytes& b) { return CHuffmanEncoder::Encode(b, CHuffmanEncoder::Tree::Identity); },
                       "identity-");
}

// Blocks and arrays as the settings file and the saves write them, behind the
// target's eight choice bytes: one held in memory, one in a disk file.
bool PackedBlockSeeds(const fs::path& outdir, const Inputs& inputs) {
    const fs::path stage = outdir / "stage.bin";
    {
        CFile file;
        if (!file.Open(platform::ToEnginePath(stage.string()), FileMode::Write)) return false;
        for (const Bytes& input : inputs) {
            const Bytes head = input.size() > 4096 ? Bytes(input.begin(), input.begin() + 4096) : input;
            file.WriteArray(head);
        }
        file.WriteArray(std::vector<uint32_t>{1, 2, 3, 0xFFFFFFFFu});
        file.WriteArray(std::vector<uint8_t>{});
        if (!file.Flush()) return false;
    }
    Bytes stream;
    const bool read = ReadInput(stage, stream);
    fs::remove(stage);
    if (!read) return false;
    for (uint8_t where : {0, 1}) {
        Bytes seed = {where, 3, 4, 5, 6, 3, 1, 2};
        seed.insert(seed.end(), stream.begin(), stream.end());
        if (!WriteSeed(outdir / ("blocks-" + std::to_string(where)), seed)) return false;
    }
    return true;
}

// Small pictures of every depth the writers take, with a pattern so that the
// compressed forms are not trivial; odd widths leave row padding.
CBitmap& Picture(CBitmap& bitmap, int32_t bits, int32_t width, int32_t height) {
    bitmap.CreateBlank(bits, width, height);
    uint8_t* p = bitmap.GetBits();
    for (int32_t i = 0; i < bitmap.GetImageSize(); ++i) p[i] = static_cast<uint8_t>(i * 37 + (i / 11) * 5);
    return bitmap;
}

bool PictureSeeds(const fs::path& outdir, const std::string& format) {
    bool ok = true;
    for (const int32_t bits : {8, 16, 24, 32}) {
        for (const auto& [width, height] : {std::pair{7, 5}, std::pair{16, 9}}) {
            CBitmap bitmap;
            Picture(bitmap, bits, width, height);
            const std::string name = std::to_string(bits) + "-" + std::to_string(width) + "x" + std::to_string(height);
            const std::string path = platform::ToEnginePath((outdir / (name + "." + format)).string());
            if (format == "bmp") ok = bitmap.SaveBMP(path) && ok;
            if (format == "png" && bits >= 24) ok = bitmap.SavePNG(path, -1) && ok;
            if (format == "jpeg" && bits == 24) ok = bitmap.SaveJPEG(path, 80) && ok;
        }
    }
    return ok;
}

// The settings file of the sample game as the engine writes it: fresh, and
// after some play.
bool ConfigDatSeeds(const fs::path& outdir, const fs::path& gameFolder) {
    if (!platform::SetCurrentFolder(platform::ToEnginePath(fs::absolute(gameFolder).string()))) return false;
    if (!LoadGameDefinition("System.dat")) return false;
    const fs::path stage = outdir / "stage";
    fs::create_directories(stage / "Save");
    g_userFolder = platform::ToEnginePath(stage.string()) + "\\";
    const fs::path written = stage / "Save" / "Config.dat";
    SetDefaultSettings();
    bool ok = WriteConfigDat() && (fs::copy_file(written, outdir / "fresh.dat"), true);
    for (auto& seen : g_userVectors.CGSeen) seen = 1;
    if (!g_userVectors.SystemFlags.empty()) g_userVectors.SystemFlags[3] = 7;
    ok = ok && WriteConfigDat() && (fs::copy_file(written, outdir / "played.dat"), true);
    fs::remove_all(stage);
    return ok;
}

// Movies for the probe: every container the player opens (with a tone and
// silent), pictures stamped closer than the frames, one whose every MPEG
// sequence header claims 4095 x 4095, and the lists of other files that it
// must not open.
bool MovieSeeds(const fs::path& outdir) {
    platform::MovieRecipe recipe;
    recipe.width = 32;
    recipe.height = 24;
    recipe.frames = 4;
    recipe.paint = [](int32_t index, uint32_t* pixels) {
        for (int32_t i = 0; i < 32 * 24; ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 7 + index * 40);
    };
    struct Seed {
        const char* name;
        const char* container;
        int32_t toneHz;
        int32_t spacingUs;
    };
    const Seed seeds[] = {{"program.mpg", "mpeg", 440, 0}, {"transport.mpg", "mpegts", 440, 0},
                          {"silent.avi", "avi", 0, 0},      {"close.mpg", "mpegts", 0, 12}};
    std::string error;
    for (const Seed& seed : seeds) {
        recipe.container = seed.container;
        recipe.toneHz = seed.toneHz;
        recipe.pictureSpacingUs = seed.spacingUs;
        if (!platform::WriteMovie(platform::ToEnginePath((outdir / seed.name).string()), recipe, error)) {
            std::fprintf(stderr, "vemra-fuzz-seeds: %s: %s\n", seed.name, error.c_str());
            return false;
        }
    }
    Bytes huge;
    if (!ReadInput(outdir / "program.mpg", huge)) return false;
    for (size_t at = 0; at + 7 <= huge.size(); ++at) {
        if (huge[at] == 0 && huge[at + 1] == 0 && huge[at + 2] == 1 && huge[at + 3] == 0xB3) {
            huge[at + 4] = huge[at + 5] = huge[at + 6] = 0xFF;
        }
    }
    const std::string list = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\ntransport.mpg\n#EXT-X-ENDLIST\n";
    const std::string join = "ffconcat version 1.0\nfile 'program.mpg'\n";
    return WriteSeed(outdir / "huge.mpg", huge) && WriteSeed(outdir / "list.m3u8", Bytes(list.begin(), list.end())) &&
           WriteSeed(outdir / "join.ffconcat", Bytes(join.begin(), join.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vemra-fuzz-seeds TARGET OUTDIR [INPUT...]\n");
        return 2;
    }
    const std::string target = argv[1];
    const fs::path outdir = argv[2];
    fs::create_directories(outdir);
    if (target == "config_dat") {
        const bool ok = argc == 4 && ConfigDatSeeds(outdir, argv[3]);
        if (!ok) std::fprintf(stderr, "vemra-fuzz-seeds: writing the config_dat seeds failed\n");
        return ok ? 0 : 1;
    }
    Inputs inputs;
    for (int i = 3; i < argc; ++i) {
        Bytes bytes;
        if (!ReadInput(argv[i], bytes)) {
            std::fprintf(stderr, "vemra-fuzz-seeds: cannot read %s\n", argv[i]);
            return 1;
        }
        inputs.push_back(std::move(bytes));
    }

    bool ok = false;
    if (target == "huffman") {
        ok = HuffmanSeeds(outdir, inputs);
    } else if (target == "slide") {
        ok = StreamSeeds(outdir, inputs, SlideEncode, "lzss-");
    } else if (target == "zlib") {
        ok = StreamSeeds(outdir, inputs, ZlibEncode, "zlib-");
    } else if (target == "packed_block") {
        ok = PackedBlockSeeds(outdir, inputs);
    } else if (target == "bmp" || target == "png" || target == "jpeg") {
        ok = PictureSeeds(outdir, target);
    } else if (target == "movie") {
        ok = MovieSeeds(outdir);
    } else {
        std::fprintf(stderr, "vemra-fuzz-seeds: no seeds for %s\n", target.c_str());
        return 2;
    }
    if (!ok) std::fprintf(stderr, "vemra-fuzz-seeds: writing the %s seeds failed\n", target.c_str());
    return ok ? 0 : 1;
}
