// The whole reader of a save file on any bytes, for a game with small
// thumbnails, a short rewind history and a small pixel-copy budget: a save
// is refused or comes back with every part in the shape the load relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "core/file.h"
#include "core/game_definition.h"
#include "script/save_file.h"

namespace {

// Pixels the copies of a whole save may hold together: a few small screens.
constexpr int64_t kCopyBudget = 4 * 64 * 48;

void CheckCopies(const GameState& state, const ImageCopyArray& copies) {
    for (size_t n = 0; n < copies.size(); ++n) {
        if (copies[n].empty()) continue;
        const ScriptObjectRecord& r = state.ScriptObjects[n];
        if (r.Width <= 0 || r.Height <= 0 ||
            copies[n].size() != static_cast<size_t>(r.Width) * static_cast<size_t>(r.Height)) {
            std::abort();
        }
    }
}

void CheckBacklog(const std::deque<BacklogEntry>& backlog) {
    if (backlog.size() > 16) std::abort();
    for (const BacklogEntry& e : backlog) {
        if (!std::memchr(e.text, 0, sizeof e.text)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_gameDef.ThumbnailSize = {4, 3, 8, 6};
    CFile file;
    file.OpenView(std::span<const uint8_t>(data, size));
    SaveFile save;
    if (!ReadSaveFile(file, save, SaveFileLimits{2, 16, kCopyBudget})) return 0;
    if (!save.state || !IsPlayableState(*save.state) || save.snapshots.size() > 2) std::abort();
    if (!save.smallThumbnail.empty() && save.smallThumbnail.size() != 12) std::abort();
    if (!save.largeThumbnail.empty() && save.largeThumbnail.size() != 48) std::abort();
    CheckCopies(*save.state, save.imageCopies);
    CheckBacklog(save.backlog);
    int64_t pixels = ImageCopyPixels(save.imageCopies);
    for (const Snapshot& s : save.snapshots) {
        if (!s.state || !IsPlayableState(*s.state)) std::abort();
        CheckCopies(*s.state, s.imageCopies);
        CheckBacklog(s.backlog);
        pixels += ImageCopyPixels(s.imageCopies);
    }
    if (pixels > kCopyBudget) std::abort();
    return 0;
}
