/*
 * Chooses and starts the gallery's music. Two sources feed it: the play list, while it has entries
 * and its cursor is not negative, and otherwise the heard pieces of the music list around the
 * current one. Both end in GalleryStartBGM, which records the number that later steps search from.
 * GalleryMusicStep, called repeatedly, ends a looping piece and starts the next after a pause, in
 * the music mode only.
 */
#include "sysui/gallery/gallery_music.h"

#include <vector>

#include "app/main.h"
#include "audio/bgm.h"
#include "audio/sound_handles.h"
#include "core/definition_tables.h"
#include "core/user_vectors.h"
#include "scene/object_manager.h"
#include "script/game_state.h"
#include "sysui/gallery/play_list.h"
#include "sysui/system_ui.h"

namespace {

constexpr int32_t kIdleFrames = 180;
constexpr int32_t kFadeOutTime = 400;

bool IsHeard(int32_t number) {
    const std::vector<int32_t>& heard = g_userVectors.BGMHeard;
    return number >= 0 && static_cast<size_t>(number) < heard.size() && heard[static_cast<size_t>(number)] != 0;
}

int32_t ListNumber(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= BGMListTable.size()) return -1;
    return BGMListTable[static_cast<size_t>(index)].value;
}

bool PlayListUnderWay() { return !g_systemUi.PlayList.empty() && g_systemUi.PlayListCursor >= 0; }

// A cursor without a valid entry gives number -1, which GalleryStartBGM ignores.
void PlayCursorEntry() { GalleryStartBGM(ListNumber(PlayListIndexAt(g_systemUi.PlayListCursor))); }

// From the entry of the piece playing one step at a time (wrapping), the
// first heard piece, up to the entry before it comes round again; no piece,
// or one not on the list, starts the search at the first (or, backwards, the last)
// entry and looks at every entry. Each entry is looked at once at most.
void StepToHeard(int32_t direction) {
    const auto size = static_cast<int32_t>(BGMListTable.size());
    if (size == 0) return;
    const int32_t playing = g_gameState.BgmState.Number;
    // Tested here because BGMListIndexOf answers 0, not -1, for a negative number.
    const int32_t from = playing < 0 ? -1 : BGMListIndexOf(playing);
    int32_t i = from;
    // Starts one step before the first entry to look at: with 5 entries, going forward from 4
    // reaches 0, and going back from 0 reaches 4.
    if (from < 0) i = direction > 0 ? size - 1 : 0;
    const int32_t visits = from < 0 ? size : size - 1;
    for (int32_t visited = 0; visited < visits; ++visited) {
        // The added size keeps a backward step positive: -1 % 5 is -1 and becomes 4.
        i = ((i + direction) % size + size) % size;
        if (IsHeard(ListNumber(i))) {
            GalleryStartBGM(ListNumber(i));
            return;
        }
    }
}

CBGM* LiveBgm() { return static_cast<CBGM*>(g_soundHandles.bgm.Get()); }

}  // namespace

// A negative number gives entry 0; -1 means an empty table or a piece not listed.
int32_t BGMListIndexOf(int32_t number) {
    if (BGMListTable.empty()) return -1;
    if (number < 0) return 0;
    for (size_t i = 0; i < BGMListTable.size(); ++i) {
        if (BGMListTable[i].value == number) return static_cast<int32_t>(i);
    }
    return -1;
}

// A number outside the table changes nothing, so the current piece plays on.
void GalleryStartBGM(int32_t number) {
    if (number < 0 || static_cast<size_t>(number) >= BGMTable.size()) return;
    g_gameState.BgmState.Number = number;
    PlayBGM(number, 100, 0, 100, 0);
}

void GalleryNextBGM() {
    if (PlayListUnderWay()) {
        int32_t& cursor = g_systemUi.PlayListCursor;
        cursor = static_cast<size_t>(cursor) + 1 >= g_systemUi.PlayList.size() ? 0 : cursor + 1;
        PlayCursorEntry();
        return;
    }
    StepToHeard(1);
}

void GalleryPreviousBGM() {
    if (PlayListUnderWay()) {
        int32_t& cursor = g_systemUi.PlayListCursor;
        cursor = cursor == 0 ? static_cast<int32_t>(g_systemUi.PlayList.size()) - 1 : cursor - 1;
        PlayCursorEntry();
        return;
    }
    StepToHeard(-1);
}

// With a play list in the music mode, playback begins at the current piece's place in it, or at
// the first entry if the piece is not there. Otherwise the current piece starts again, or the next
// one if there is none.
void GalleryPlayBGM(int32_t& idleCounter) {
    const int32_t playing = g_gameState.BgmState.Number;
    if (g_pMain && (static_cast<int32_t>(g_pMain->Mode) & static_cast<int32_t>(SystemMode::GalleryBGM)) &&
        !g_systemUi.PlayList.empty()) {
        g_systemUi.PlayListCursor = 0;
        if (playing >= 0) {
            const int32_t position = PlayListPositionOf(BGMListIndexOf(playing));
            if (position >= 0) g_systemUi.PlayListCursor = position;
        }
        idleCounter = 0;
        PlayCursorEntry();
        return;
    }
    if (playing < 0) {
        GalleryNextBGM();
    } else {
        GalleryStartBGM(playing);
    }
}

void GalleryStopBGM() {
    CBGM* bgm = LiveBgm();
    if (!bgm) return;
    bgm->Kill();
    // Removes the killed object at once, so it is gone when this returns.
    if (g_pObjectManager) g_pObjectManager->DeleteKilled();
}

void GalleryMusicStep(int32_t& idleCounter) {
    if (!g_pMain || !(static_cast<int32_t>(g_pMain->Mode) & static_cast<int32_t>(SystemMode::GalleryBGM)) ||
        !PlayListUnderWay()) {
        return;
    }
    CBGM* bgm = LiveBgm();
    // With the piece gone or its stream in state 2, the pause is counted, and call 181 starts the
    // next entry.
    if (!bgm || bgm->stream.State() == 2) {
        if (++idleCounter > kIdleFrames) {
            GalleryNextBGM();
            idleCounter = 0;
        }
        return;
    }
    // After its first wrap the piece fades out, which leads to the pause above. The fading test
    // keeps later calls from starting the fade anew.
    if (bgm->stream.WrapCount() > 0 && !bgm->IsFadingOut()) bgm->FadeOut(kFadeOutTime);
}
