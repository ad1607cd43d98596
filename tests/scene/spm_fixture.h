#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/file.h"
#include "scene/anime.h"
#include "scene/spm_file.h"

// Sprite sets for the scene tests, written by the project's own writer and
// read back by the engine's reader.
namespace spm_fixture {

// n patterns without parts, each 10 x (10 + index) with the hit rectangle
// (0, 0, 10, 10).
inline SpmContent Patterns(int32_t n) {
    SpmContent c;
    for (int32_t i = 0; i < n; ++i) {
        SpmPattern& p = c.patterns.emplace_back();
        p.head.width = 10;
        p.head.height = 10 + i;
        p.head.hitRight = p.head.hitBottom = 10;
    }
    return c;
}

// An animation row of {duration, pattern} frames.
inline SpmAnimation Row(std::initializer_list<std::pair<int32_t, int32_t>> frames) {
    SpmAnimation row;
    row.name = "row";
    for (const auto& [duration, pattern] : frames) row.frames.push_back(SpmFrame{duration, {pattern}});
    return row;
}

inline SpmPart Part(int32_t image, Rect dst, Rect src, int32_t drawFlags = 0, int32_t alpha = 256) {
    SpmPart part;
    part.image = image;
    part.dstLeft = dst.left, part.dstTop = dst.top, part.dstRight = dst.right, part.dstBottom = dst.bottom;
    part.srcLeft = src.left, part.srcTop = src.top, part.srcRight = src.right, part.srcBottom = src.bottom;
    part.drawFlags = drawFlags;
    part.alpha = alpha;
    return part;
}

// The engine's reading of the stored bytes, without a surface cache.
inline std::shared_ptr<CAnime> LoadBytes(const std::vector<uint8_t>& bytes) {
    CFile file;
    file.OpenView(bytes);
    auto anime = std::make_shared<CAnime>();
    if (!anime->Read(file)) return nullptr;
    return anime;
}

inline std::shared_ptr<CAnime> Load(const SpmContent& c) { return LoadBytes(WriteSpm(c)); }

}  // namespace spm_fixture
