/*
 * Fills a scene list's cell with the pictures of its scene. The constructor sets the list mode
 * before it refreshes, because Refresh needs it to turn the cell number into a list entry.
 */
#include "sysui/gallery/replay_thumbnail.h"

#include <vector>

#include "core/definition_tables.h"
#include "core/user_vectors.h"
#include "sysui/gallery/gallery_layout.h"

namespace {

constexpr int32_t kScenePlaceholderSlot = 2;
constexpr int32_t kSceneListMode = 2;

}  // namespace

CReplayThumbnail::CReplayThumbnail(int32_t cell, int32_t px, int32_t py)
    : CCGThumbnail(cell, px, py, kScenePlaceholderSlot) {
    listMode_ = kSceneListMode;
    Refresh();
}

void CReplayThumbnail::Refresh() {
    ClearPictures();
    const int32_t e = GalleryListIndex(listMode_, number);
    if (e < 0 || e >= GalleryListSize(listMode_)) return;
    const int32_t s = SceneListTable[static_cast<size_t>(e)].value;
    const std::vector<int32_t>& seen = g_userVectors.SceneSeen;
    // The scene number indexes two tables of separate sizes, so it is checked against both.
    if (s >= 0 && static_cast<size_t>(s) < seen.size() && seen[static_cast<size_t>(s)] != 0 &&
        static_cast<size_t>(s) < SceneTable.size()) {
        for (int32_t g : SceneTable[static_cast<size_t>(s)].cgNumbers) {
            if (g >= 0) LoadPicture(g);
        }
    }
    // An entry counts even while its scene is unseen.
    hasEntry_ = 1;
}
